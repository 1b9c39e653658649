/* Crosstab reports: generating one from a report with a crosstab definition, and the user's dialog that redefines
 * one. A host changes a crosstab's lists with Modify (zentable.crosstab.columns='...', .rows, .values); the model,
 * table and sort calls below serve that work, and take tables that no export gives a host. */
#pragma once

#include <zentable/definition.h>

/* A table of a report, one of its rows, a compiled list of expressions and a crosstab definition: opaque. */
#ifdef __cplusplus
namespace zentable {
struct ZtTable;
struct ZtRow;
struct ZtExpr;
struct ZtCrosstabDef;
}  // namespace zentable
using zentable::ZtRow;
using zentable::ZtTable;
using ZtCrosstabList = zentable::ZtExpr;
using ZtCrosstabDefinition = zentable::ZtCrosstabDef;
#else
typedef struct ZtTable ZtTable;
typedef struct ZtRow ZtRow;
typedef struct ZtCrosstabList ZtCrosstabList;
typedef struct ZtCrosstabDefinition ZtCrosstabDefinition;
#endif

ZT_BEGIN_C

#pragma pack(push, 1)

/* What ztCrosstabSortCmp compares two rows of a table by: one COLUMNS or one ROWS entry of the report's crosstab
 * definition, evaluated for each row. The instance, row and table are those of an evaluation; the row stays 0. */
typedef struct ZtCrosstabSortContext {
    const ZtCrosstabDefinition* definition;
    ZtInstance* instance;
    int32_t row;
    ZtTable* table;
    uint32_t columnKey; /* nonzero: the COLUMNS entry of columnIndex */
    int16_t columnIndex;
    uint32_t rowKey; /* looked at only without columnKey: the ROWS entry of rowIndex */
    int16_t rowIndex;
} ZtCrosstabSortContext;
ZT_ASSERT_SIZE32(ZtCrosstabSortContext, 28);
ZT_ASSERT_OFFSET32(ZtCrosstabSortContext, row, 8);
ZT_ASSERT_OFFSET32(ZtCrosstabSortContext, table, 12);
ZT_ASSERT_OFFSET32(ZtCrosstabSortContext, columnKey, 16);
ZT_ASSERT_OFFSET32(ZtCrosstabSortContext, rowKey, 22);
ZT_ASSERT_OFFSET32(ZtCrosstabSortContext, rowIndex, 26);

/* A new COLUMNS entry and the old one of the same text. */
typedef struct ZtCrosstabMapping {
    uint32_t matched; /* 0: no old entry has its text, and the indexes are 0 */
    uint16_t oldIndex;
    uint16_t newIndex;
} ZtCrosstabMapping;
ZT_ASSERT_SIZE(ZtCrosstabMapping, 8);

/* What changes when a crosstab's lists are replaced. The counts, flags and mapping are filled only when some new ROWS
 * or VALUES entry has the text of an old one. It lives as long as the report. */
typedef struct ZtCrosstabModel {
    ZtInstance* instance;
    uint16_t oldRows;
    uint16_t oldColumns;
    uint16_t oldValues;
    uint32_t columnsChanged;
    uint32_t valuesChanged;
    uint32_t rowsChanged;
    ZtCrosstabMapping* mapping; /* one for each new COLUMNS entry */
    ZtCrosstabList* columns;
    ZtCrosstabList* rows;
    ZtCrosstabList* values;
} ZtCrosstabModel;
ZT_ASSERT_SIZE32(ZtCrosstabModel, 38);
ZT_ASSERT_OFFSET32(ZtCrosstabModel, mapping, 22);
ZT_ASSERT_OFFSET32(ZtCrosstabModel, values, 34);

#pragma pack(pop)

/* The report's crosstab definition over its rows becomes a new report in a hidden pop-up window, whose instance goes
 * to `out`; null, with `out` untouched, when an argument is null or not a live report, there is no definition, no
 * list, a list that does not compile, or (for the static one) no row. The static crosstab fixes its value columns
 * from the rows retrieved now; the dynamic one makes them anew from templates after every retrieve, and needs no rows
 * yet. The window has no parent and no size: ShowWindow alone shows nothing (SetWindowPos with a size and
 * SWP_SHOWWINDOW shows it). The new report has no rows and no transaction: give it one with
 * ztSetTrans and send ZTM_RETRIEVE. It ends with its window. */
HWND ZTAPI ztCrosstabDef(ZtInstance* instance, ZtInstance** out);
HWND ZTAPI ztCrosstabDefDynamic(ZtInstance* instance, ZtInstance** out);

/* Lets the user redefine the crosstab of the window by dragging its source columns into the lists Columns, Rows and
 * Values. 1 after OK once the crosstab is built anew from the source rows it kept (without a retrieve): dynamic, and
 * generated as ztCrosstabDefDynamic generates one, so the host's headings and computed fields give way to the
 * generated ones. 0 after Cancel, when the new lists cannot be applied (the crosstab keeps its lists), when the
 * dialog cannot open, and without showing anything for a window without a report, a quiet report, a report that is
 * no crosstab, or a crosstab that cannot describe its source (neither retrieved nor connected). The dialog's lists
 * are report controls of the host's class "qxzt050" showing the entry "crosstab" of "qxtyp050.dll"
 * (docs/dialogs.md). */
int32_t ZTAPI ztCrosstabDLG(HWND window);
/* The dialog procedure of ztCrosstabDLG's dialog; a host does not call it. */
INT_PTR CALLBACK ztCrosstabDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

/* Compiles the new list texts against the source table (in the compile context of `compiler`, or of the report for
 * null) and compares them with the crosstab's lists. Null when an argument but `compiler` is null, a report is not
 * live, the report has no crosstab definition, or a text does not compile or is empty. The model lives as long as
 * the report. */
ZtCrosstabModel* ZTAPI ztCrosstabBuildModel(ZtInstance* instance, const char* columns, const char* rows,
                                            const char* values, ZtTable* source, ZtInstance* compiler);
/* Generate the crosstab again with the lists of the model, as ztCrosstabDefDynamic and ztCrosstabDef do; the static
 * one over the rows of the source table. They answer as those do: a new hidden pop-up window, its report in `out`;
 * null, with `out` untouched, for a null argument, a report that is not live, or nothing generated. */
HWND ZTAPI ztCrosstabModifyDynamic(ZtInstance* instance, ZtInstance** out, ZtCrosstabModel* model, ZtTable* source);
HWND ZTAPI ztCrosstabModifyStatic(ZtInstance* instance, ZtInstance** out, ZtCrosstabModel* model, ZtTable* source);

/* Negative, 0 or positive as row a's key comes before, equals or follows row b's: nulls first, then ascending, texts
 * by the system's comparison. 0 without a key. */
int32_t ZTAPI ztCrosstabSortCmp(const ZtCrosstabSortContext* context, ZtRow* a, ZtRow* b);

ZT_END_C
