// Resource ids of the library files.
#pragma once

#define IDS_LIBRARY_TITLE 300
#define IDS_LIBRARY_DISK_ERROR 301
#define IDS_LIBRARY_DISK_FULL 302
