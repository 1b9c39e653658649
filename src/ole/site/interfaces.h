// The COM interfaces through which an object talks to its site. They live exactly as long as the site.
#pragma once

#include <memory>

#include "ole/com.h"

struct IOleUILinkContainerA;

namespace ole {

class QXOLEDATAOBJECT;

struct SiteInterfaces {
    virtual ~SiteInterfaces() = default;

    IAdviseSink* adviseSink;
    IOleClientSite* clientSite;
    IOleInPlaceFrame* frame;
    IOleInPlaceUIWindow* document;
    IOleInPlaceSite* inPlaceSite;
    IDropSource* dropSource;
    IOleUILinkContainerA* linkContainer;
    IOleControlSite* controlSite;
    IPropertyNotifySink* propertySink;
    IDispatch* ambients;
    IDispatch* events;
};

std::unique_ptr<SiteInterfaces> makeSiteInterfaces(QXOLEDATAOBJECT& site);

}  // namespace ole
