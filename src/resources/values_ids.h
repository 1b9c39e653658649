// Resource ids of the messages about display formats, and of the names of months and days.
#pragma once

#define IDS_FORMAT_VALID 7010
#define IDS_FORMAT_TOO_LARGE 7011
#define IDS_FORMAT_BAD_COLOR 7012
#define IDS_FORMAT_TOO_MANY_SECTIONS 7013
#define IDS_FORMAT_BAD_CHARACTER 7014
#define IDS_FORMAT_UNKNOWN_KEY 7015
#define IDS_FORMAT_TOO_MANY_PERIODS 7016
#define IDS_FORMAT_UNEXPECTED_END 7017
#define IDS_FORMAT_INVALID 7018
#define IDS_FORMAT_BAD_MONTH 7019
#define IDS_FORMAT_BAD_DAY 400
#define IDS_FORMAT_BAD_YEAR 401
#define IDS_FORMAT_BAD_HOUR 402
#define IDS_FORMAT_BAD_SECOND 403
#define IDS_FORMAT_BAD_MINUTE 404
#define IDS_FORMAT_BAD_AM_PM 405

// What the date parser reads: the three-letter name, and the full name under the next id.
#define IDS_PARSE_APRIL 700
#define IDS_PARSE_AUGUST 702
#define IDS_PARSE_DECEMBER 704
#define IDS_PARSE_FEBRUARY 706
#define IDS_PARSE_JANUARY 708
#define IDS_PARSE_JULY 720
#define IDS_PARSE_JUNE 722
#define IDS_PARSE_MARCH 724
#define IDS_PARSE_MAY 726
#define IDS_PARSE_NOVEMBER 728
#define IDS_PARSE_OCTOBER 730
#define IDS_PARSE_SEPTEMBER 732

// What display formats show: runs of ids, from January and from Sunday.
#define IDS_SHORT_MONTHS 734
#define IDS_LONG_MONTHS 746
#define IDS_SHORT_DAYS 758
#define IDS_LONG_DAYS 765
