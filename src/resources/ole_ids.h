// Resource ids of the OLE container.
#pragma once

#define IDS_OLE_PROPERTIES_CAPTION 8010
#define IDS_OLE_CONTROL_STREAM 8015
#define IDS_OLE_CONTROL_STORAGE 8016
#define IDS_OLE_INFORMATION_FORMAT 8021
#define IDS_OLE_ERROR_FORMAT 8022

// The text of a result code lies as far above one of these as the code lies beyond -4000, -6000, 4000 or 6000.
#define IDS_OLE_CONTAINER_ERRORS 10000
#define IDS_OLE_OBJECT_ERRORS 11000
#define IDS_OLE_CONTAINER_NOTES 12000
#define IDS_OLE_OBJECT_NOTES 13000
