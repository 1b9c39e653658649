// Resource ids of Describe and Modify.
#pragma once

#define IDS_DESCRIBED_PRINTER 14149
#define IDS_READING_DATA 14157
#define IDS_READY 14158
#define IDS_FIELD_REFERS_TO_ITSELF 14933
