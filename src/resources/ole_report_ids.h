// Resource ids of the OLE objects and blob columns of reports.
#pragma once

#define IDS_BLOB_WRITE_FAILED 14032
