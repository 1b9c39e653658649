/* Business graphs: making, filling, styling, drawing, editing, saving and importing them.
 *
 * Series, items and categories count from 1, and position 0 in an insertion appends. Setters answer 0 when done, 1 when
 * nothing changed or the value was clamped, and a negative code when the object is missing or the value refused. A text
 * that a getter answers belongs to the graph and lasts until the thing it describes changes. The life-cycle and drawing
 * calls answer -1 for a null graph; the others take a graph that exists. A call that makes or finds a series, an item
 * or a category answers its 1-based position, or -1. */
#pragma once

#include <zentable/base.h>
#include <zentable/graph_types.h>
#include <zentable/import.h>
#include <zentable/storage.h>

ZT_BEGIN_C

/* Life cycle. The report context is the environment record with which the graph compiles its text expressions; width
 * and height are the picture's size in pixels. Create answers the new graph or null, Destroy 0. A copy lives in the
 * same heap. The last graph is the one made last by any caller, a report's graph objects included. */
BgrGraph* ZTAPI BGR_CreateGraph(void* reportContext, QxstgHeap* heap, HWND owner, int32_t width, int32_t height);
BgrGraph* ZTAPI BGR_ReCreateGraph(void* reportContext, QxstgHeap* heap, const BgrGraphDef* definition);
BgrGraph* ZTAPI BGR_CopyGraph(BgrGraph* graph);
BgrGraph* ZTAPI BGR_GetLastGraph(void);
int32_t ZTAPI BGR_DestroyGraph(BgrGraph* graph);
int32_t ZTAPI BGR_DumpStorage(BgrGraph* graph, const char* fileName);

/* Drawing, and finding what was drawn: 0, or -1. Show draws the picture, made again when the graph has changed, into
 * the box. Clicked writes the BgrObjectType and the series and item under the point; where nothing was drawn the
 * series and item are 0 and the type is left as it was. Points are in the coordinates of the picture. */
int32_t ZTAPI BGR_UpdateGraph(BgrGraph* graph, HDC dc);
int32_t ZTAPI BGR_ShowGraph(BgrGraph* graph, HDC dc, int32_t x, int32_t y, int32_t width, int32_t height);
int32_t ZTAPI BGR_ShowGraphDirect(BgrGraph* graph, HDC reference, HDC target, int32_t x, int32_t y, int32_t width,
                                  int32_t height);
/* Puts the picture on the clipboard as a bitmap of the graph's size (CF_BITMAP; Windows offers it as CF_DIB and
 * CF_DIBV5 too), in place of what the clipboard held, and no metafile. 0; -1 for a null graph or a picture that
 * cannot be made; -2 when the clipboard cannot be opened. */
int32_t ZTAPI BGR_Clipboard(BgrGraph* graph);
int32_t ZTAPI BGR_GetClickedObject(BgrGraph* graph, POINT point, int32_t* objectType, int32_t* series, int32_t* item);
int32_t ZTAPI BGR_GetPainterObject(BgrGraph* graph, POINT point, int32_t* painterType);
int32_t ZTAPI BGR_InvertPainterObject(BgrGraph* graph, HWND window, int32_t x, int32_t y, int32_t painterType);
const char* ZTAPI BGR_GetClickedObjectTypeName(int32_t objectType);

/* The data as a whole. A save writes tab-separated text, with headings when that argument is negative; without a file
 * name it asks for one. It answers 1 when written or cancelled. An import answers the number of points added. */
int32_t ZTAPI BGR_Reset(BgrGraph* graph, int32_t mode);
int32_t ZTAPI BGR_CreateTestData(BgrGraph* graph);
int32_t ZTAPI BGR_CreateSampleData(BgrGraph* graph, int32_t threeSeries);
int32_t ZTAPI BGR_SaveAs(BgrGraph* graph, const char* fileName, int16_t type, int16_t headings);
int32_t ZTAPI BGR_Import(BgrGraph* graph, ZtImportRequest* request);

/* Type and look. Changing the type resets the view, a visible legend's position and the axes' data types. */
int32_t ZTAPI BGR_SetGraphType(BgrGraph* graph, int32_t type);
int32_t ZTAPI BGR_GetGraphType(BgrGraph* graph);
int32_t ZTAPI BGR_Set3D(BgrGraph* graph, int32_t flag);
int32_t ZTAPI BGR_Get3D(BgrGraph* graph);
int32_t ZTAPI BGR_Set3DObjects(BgrGraph* graph, int32_t flag);
int32_t ZTAPI BGR_Get3DObjects(BgrGraph* graph);
int32_t ZTAPI BGR_SetBorder(BgrGraph* graph, int32_t flag);
int32_t ZTAPI BGR_GetBorder(BgrGraph* graph);
int32_t ZTAPI BGR_SetStacked(BgrGraph* graph, int32_t flag);
int32_t ZTAPI BGR_GetStacked(BgrGraph* graph);
int32_t ZTAPI BGR_SetXisString(BgrGraph* graph, int32_t flag);
int32_t ZTAPI BGR_GetXisString(BgrGraph* graph);
int32_t ZTAPI BGR_SetLegend(BgrGraph* graph, int32_t position);
int32_t ZTAPI BGR_GetLegend(BgrGraph* graph);
int32_t ZTAPI BGR_SetOverlap(BgrGraph* graph, int16_t percent);
int32_t ZTAPI BGR_GetOverlap(BgrGraph* graph);
int32_t ZTAPI BGR_SetGap(BgrGraph* graph, int16_t percent);
int32_t ZTAPI BGR_GetGap(BgrGraph* graph);
int32_t ZTAPI BGR_SetElevation(BgrGraph* graph, int32_t degrees);
int32_t ZTAPI BGR_GetElevation(BgrGraph* graph);
int32_t ZTAPI BGR_SetRotation(BgrGraph* graph, int32_t degrees);
int32_t ZTAPI BGR_GetRotation(BgrGraph* graph);
int32_t ZTAPI BGR_SetPerspective(BgrGraph* graph, int32_t perspective);
int32_t ZTAPI BGR_GetPerspective(BgrGraph* graph);
int32_t ZTAPI BGR_SetDepth(BgrGraph* graph, int32_t percent);
int32_t ZTAPI BGR_GetDepth(BgrGraph* graph);
int32_t ZTAPI BGR_SetTitle(BgrGraph* graph, const char* text);
const char* ZTAPI BGR_GetTitle(BgrGraph* graph);
int32_t ZTAPI BGR_ForceNoCoprocessor(BgrGraph* graph, int32_t flag);

/* Order and data types. A new graph sorts series and categories ascending, which overrules insertion positions.
 * Changing a data type, or offering a value of another type, empties the series. */
int32_t ZTAPI BGR_SetSeriesSort(BgrGraph* graph, int32_t sort);
int32_t ZTAPI BGR_GetSeriesSort(BgrGraph* graph, int32_t* sort);
int32_t ZTAPI BGR_SetCategorySort(BgrGraph* graph, int32_t sort);
int32_t ZTAPI BGR_GetCategorySort(BgrGraph* graph, int32_t* sort);
int32_t ZTAPI BGR_SetSeriesDataType(BgrGraph* graph, int32_t type);
int32_t ZTAPI BGR_GetSeriesDataType(BgrGraph* graph, int32_t* type);
int32_t ZTAPI BGR_SetCategoryDataType(BgrGraph* graph, int32_t type);
int32_t ZTAPI BGR_GetCategoryDataType(BgrGraph* graph, int32_t* type);
int32_t ZTAPI BGR_SetValueDataType(BgrGraph* graph, int32_t type);
int32_t ZTAPI BGR_GetValueDataType(BgrGraph* graph, int32_t* type);
int32_t ZTAPI BGR_SetAllowDataTypeChange(BgrGraph* graph, int32_t flag);
int32_t ZTAPI BGR_ValidItemDataType(BgrGraph* graph, int32_t axis, int32_t type);

/* Colours of the graph itself. */
int32_t ZTAPI BGR_SetAllColors(BgrGraph* graph, uint32_t color);
int32_t ZTAPI BGR_SetAllBkColors(BgrGraph* graph, uint32_t color);
int32_t ZTAPI BGR_SetColor(BgrGraph* graph, uint32_t color);
uint32_t ZTAPI BGR_GetColor(BgrGraph* graph);
int32_t ZTAPI BGR_SetBkColor(BgrGraph* graph, uint32_t color);
uint32_t ZTAPI BGR_GetBkColor(BgrGraph* graph);
int32_t ZTAPI BGR_SetShadeColor(BgrGraph* graph, uint32_t color);
uint32_t ZTAPI BGR_GetShadeColor(BgrGraph* graph);
int32_t ZTAPI BGR_SetFill(BgrGraph* graph, int32_t fill);
int32_t ZTAPI BGR_GetFill(BgrGraph* graph);

/* Texts, by BgrTextElement. The anchor hands the hidden report that evaluates their expressions to a host window. */
int32_t ZTAPI BGR_SetDisplayAttributes(BgrGraph* graph, int32_t element, const BgrDisplayAttr* attributes);
int32_t ZTAPI BGR_GetDisplayAttributes(BgrGraph* graph, int32_t element, BgrDisplayAttr* attributes);
int32_t ZTAPI BGR_SetFontHeight(BgrGraph* graph, int32_t element, int16_t height);
int32_t ZTAPI BGR_GetFontHeight(BgrGraph* graph, int32_t element);
int32_t ZTAPI BGR_SetExpressionAnchor(BgrGraph* graph, HWND parent, HWND* report);
int32_t ZTAPI BGR_ReleaseExpressionAnchor(BgrGraph* graph);

/* Categories, which all series share: item c of every series is at category c. Inserting an existing category
 * answers its position; with a category sort, the sort decides the position. The label of one that is no text lasts
 * until the next call. */
int32_t ZTAPI BGR_GetCategoryCount(BgrGraph* graph);
int32_t ZTAPI BGR_InsertCategory(BgrGraph* graph, int32_t position, const char* text);
int32_t ZTAPI BGR_InsertCategoryObData(BgrGraph* graph, int32_t position, const BgrObData* value);
int32_t ZTAPI BGR_DeleteCategory(BgrGraph* graph, const char* text);
int32_t ZTAPI BGR_DeleteCategoryObData(BgrGraph* graph, const BgrObData* value);
int32_t ZTAPI BGR_SetCategoryLabel(BgrGraph* graph, int32_t position, const char* text);
const char* ZTAPI BGR_GetCategoryLabel(BgrGraph* graph, int32_t position);
int32_t ZTAPI BGR_FindCategory(BgrGraph* graph, const char* text);
int32_t ZTAPI BGR_FindCategoryObData(BgrGraph* graph, const BgrObData* value);

/* Axes, by BgrAxisIndex. */
int32_t ZTAPI BGR_SetAxisAutoScale(BgrGraph* graph, int32_t axis, int32_t flag);
int32_t ZTAPI BGR_GetAxisAutoScale(BgrGraph* graph, int32_t axis);
int32_t ZTAPI BGR_SetAxisShadeBackEdge(BgrGraph* graph, int32_t axis, int32_t flag);
int32_t ZTAPI BGR_GetAxisShadeBackEdge(BgrGraph* graph, int32_t axis);
int32_t ZTAPI BGR_SetAxisValueType(BgrGraph* graph, int32_t axis, int32_t type);
int32_t ZTAPI BGR_GetAxisValueType(BgrGraph* graph, int32_t axis);
int32_t ZTAPI BGR_SetAxisScaleType(BgrGraph* graph, int32_t axis, int32_t type);
int32_t ZTAPI BGR_GetAxisScaleType(BgrGraph* graph, int32_t axis);
int32_t ZTAPI BGR_SetAxisFrame(BgrGraph* graph, int32_t axis, int32_t style);
int32_t ZTAPI BGR_GetAxisFrame(BgrGraph* graph, int32_t axis);
int32_t ZTAPI BGR_SetAxisPrimaryLine(BgrGraph* graph, int32_t axis, int32_t style);
int32_t ZTAPI BGR_GetAxisPrimaryLine(BgrGraph* graph, int32_t axis);
int32_t ZTAPI BGR_SetAxisSecondaryLine(BgrGraph* graph, int32_t axis, int32_t style);
int32_t ZTAPI BGR_GetAxisSecondaryLine(BgrGraph* graph, int32_t axis);
int32_t ZTAPI BGR_SetAxisMajorGridLine(BgrGraph* graph, int32_t axis, int32_t style);
int32_t ZTAPI BGR_GetAxisMajorGridLine(BgrGraph* graph, int32_t axis);
int32_t ZTAPI BGR_SetAxisMinorGridLine(BgrGraph* graph, int32_t axis, int32_t style);
int32_t ZTAPI BGR_GetAxisMinorGridLine(BgrGraph* graph, int32_t axis);
int32_t ZTAPI BGR_SetAxisOriginLine(BgrGraph* graph, int32_t axis, int32_t style);
int32_t ZTAPI BGR_GetAxisOriginLine(BgrGraph* graph, int32_t axis);
int32_t ZTAPI BGR_SetAxisDropLines(BgrGraph* graph, int32_t axis, int32_t style);
int32_t ZTAPI BGR_GetAxisDropLines(BgrGraph* graph, int32_t axis);
int32_t ZTAPI BGR_SetAxisMajorTic(BgrGraph* graph, int32_t axis, int32_t style);
int32_t ZTAPI BGR_GetAxisMajorTic(BgrGraph* graph, int32_t axis);
int32_t ZTAPI BGR_SetAxisMinorTic(BgrGraph* graph, int32_t axis, int32_t style);
int32_t ZTAPI BGR_GetAxisMinorTic(BgrGraph* graph, int32_t axis);
int32_t ZTAPI BGR_SetAxisMajorDivs(BgrGraph* graph, int32_t axis, int16_t divisions);
int32_t ZTAPI BGR_GetAxisMajorDivs(BgrGraph* graph, int32_t axis);
int32_t ZTAPI BGR_SetAxisMinorDivs(BgrGraph* graph, int32_t axis, int16_t divisions);
int32_t ZTAPI BGR_GetAxisMinorDivs(BgrGraph* graph, int32_t axis);
int32_t ZTAPI BGR_SetAxisLabelEveryN(BgrGraph* graph, int32_t axis, uint16_t n);
int32_t ZTAPI BGR_GetAxisLabelEveryN(BgrGraph* graph, int32_t axis, uint16_t* n);
int32_t ZTAPI BGR_SetAxisRoundTo(BgrGraph* graph, int32_t axis, double step);
double ZTAPI BGR_GetAxisRoundTo(BgrGraph* graph, int32_t axis);
int32_t ZTAPI BGR_SetAxisRoundToUnit(BgrGraph* graph, int32_t axis, int32_t unit);
int32_t ZTAPI BGR_GetAxisRoundToUnit(BgrGraph* graph, int32_t axis, int32_t* unit);
int32_t ZTAPI BGR_SetAxisMinVal(BgrGraph* graph, int32_t axis, const double* minimum);
double ZTAPI BGR_GetAxisMinVal(BgrGraph* graph, int32_t axis);
int32_t ZTAPI BGR_SetAxisMinValDateTime(BgrGraph* graph, int32_t axis, const ShDateTime* minimum);
int32_t ZTAPI BGR_GetAxisMinValDateTime(BgrGraph* graph, int32_t axis, ShDateTime* minimum);
int32_t ZTAPI BGR_SetAxisMaxVal(BgrGraph* graph, int32_t axis, const double* maximum);
double ZTAPI BGR_GetAxisMaxVal(BgrGraph* graph, int32_t axis);
int32_t ZTAPI BGR_SetAxisMaxValDateTime(BgrGraph* graph, int32_t axis, const ShDateTime* maximum);
int32_t ZTAPI BGR_GetAxisMaxValDateTime(BgrGraph* graph, int32_t axis, ShDateTime* maximum);
int32_t ZTAPI BGR_SetAxisMinMaxVal(BgrGraph* graph, int32_t axis, const double* minimum, const double* maximum);
int32_t ZTAPI BGR_SetAxisMinMaxValString(BgrGraph* graph, int32_t axis, const char* minimum, const char* maximum);
int32_t ZTAPI BGR_SetAxisMinMaxValDateTime(BgrGraph* graph, int32_t axis, const ShDateTime* minimum,
                                           const ShDateTime* maximum);
int32_t ZTAPI BGR_SetAxisLabel(BgrGraph* graph, int32_t axis, const char* text);
const char* ZTAPI BGR_GetAxisLabel(BgrGraph* graph, int32_t axis);
int32_t ZTAPI BGR_SetAxisValues(BgrGraph* graph, int32_t axis, const BgrAxisValues* values);
int32_t ZTAPI BGR_GetAxisValues(BgrGraph* graph, int32_t axis, BgrAxisValues* values);

/* Series. A name that starts with "@OVERLAY" and a tab makes a line over bars. Inserting a series before the end, or
 * deleting one, gives every series the colours, line and symbol of its new position. */
int32_t ZTAPI BGR_CreateSeries(BgrGraph* graph, const char* name, int32_t position);
int32_t ZTAPI BGR_DestroySeries(BgrGraph* graph, int32_t series);
int32_t ZTAPI BGR_GetSeriesByName(BgrGraph* graph, const char* name);
void* ZTAPI BGR_GetSeriesBySequence(BgrGraph* graph, int32_t series);
int32_t ZTAPI BGR_GetSeriesCount(BgrGraph* graph);
int32_t ZTAPI BGR_SetSeriesName(BgrGraph* graph, int32_t series, const char* name);
const char* ZTAPI BGR_GetSeriesName(BgrGraph* graph, int32_t series);
int32_t ZTAPI BGR_SetSeriesLabel(BgrGraph* graph, int32_t series, const char* text);
int32_t ZTAPI BGR_SetSeriesOverlay(BgrGraph* graph, int32_t series, int32_t flag);
int32_t ZTAPI BGR_GetSeriesOverlay(BgrGraph* graph, int32_t series, int32_t* flag);
int32_t ZTAPI BGR_SetSeriesColor(BgrGraph* graph, int32_t series, uint32_t color);
int32_t ZTAPI BGR_GetSeriesColor(BgrGraph* graph, int32_t series, uint32_t* color);
int32_t ZTAPI BGR_SetSeriesBkColor(BgrGraph* graph, int32_t series, uint32_t color);
int32_t ZTAPI BGR_GetSeriesBkColor(BgrGraph* graph, int32_t series, uint32_t* color);
int32_t ZTAPI BGR_SetSeriesShadeColor(BgrGraph* graph, int32_t series, uint32_t color);
int32_t ZTAPI BGR_GetSeriesShadeColor(BgrGraph* graph, int32_t series, uint32_t* color);
int32_t ZTAPI BGR_SetSeriesLineColor(BgrGraph* graph, int32_t series, uint32_t color);
int32_t ZTAPI BGR_GetSeriesLineColor(BgrGraph* graph, int32_t series, uint32_t* color);
int32_t ZTAPI BGR_SetSeriesFill(BgrGraph* graph, int32_t series, int32_t fill);
int32_t ZTAPI BGR_GetSeriesFill(BgrGraph* graph, int32_t series, int16_t* fill);
int32_t ZTAPI BGR_SetSeriesBitmapEnum(BgrGraph* graph, int32_t series, int32_t symbol);
int32_t ZTAPI BGR_GetSeriesBitmapEnum(BgrGraph* graph, int32_t series, int32_t* symbol);
int32_t ZTAPI BGR_SetSeriesLineType(BgrGraph* graph, int32_t series, int32_t style);
int32_t ZTAPI BGR_GetSeriesLineType(BgrGraph* graph, int32_t series, int32_t* style);
int32_t ZTAPI BGR_SetSeriesLineTypeEx(BgrGraph* graph, int32_t series, int32_t style, int16_t width);
int32_t ZTAPI BGR_GetSeriesLineTypeEx(BgrGraph* graph, int32_t series, int32_t* style, int16_t* width);

/* Items. A second item for the same series and category replaces the first. `count` is the number of numbers or
 * records passed: a category and a value, or of records the value alone. `part` is a BgrItemPart. ItemIsNull answers
 * 1 also where there is no item. GetItemNumber answers 0 for a null or missing item, and for a part that is text
 * the item's position; GetItemString null for a value that is no text; GetItemDateTime 0 with the value, or -1. */
int32_t ZTAPI BGR_GetItemCount(BgrGraph* graph, int32_t series);
int32_t ZTAPI BGR_InsertItem(BgrGraph* graph, int32_t series, int32_t item, double value, const char* category);
int32_t ZTAPI BGR_InsertItemDouble(BgrGraph* graph, int32_t series, int32_t item, const double* numbers, int32_t count);
int32_t ZTAPI BGR_InsertItemObData(BgrGraph* graph, int32_t series, int32_t item, const BgrObData* records,
                                   int32_t count);
int32_t ZTAPI BGR_SetItem(BgrGraph* graph, int32_t series, int32_t item, double value, const char* category);
int32_t ZTAPI BGR_SetItemDouble(BgrGraph* graph, int32_t series, int32_t item, const double* numbers, int32_t count);
int32_t ZTAPI BGR_SetItemObData(BgrGraph* graph, int32_t series, int32_t item, const BgrObData* records, int32_t count);
int32_t ZTAPI BGR_DeleteItem(BgrGraph* graph, int32_t series, int32_t item);
int32_t ZTAPI BGR_SetItemNull(BgrGraph* graph, int32_t series, int32_t item);
int32_t ZTAPI BGR_ItemIsNull(BgrGraph* graph, int32_t series, int32_t item);
double ZTAPI BGR_GetItemNumber(BgrGraph* graph, int32_t series, int32_t item, int32_t part);
const char* ZTAPI BGR_GetItemString(BgrGraph* graph, int32_t series, int32_t item, int32_t part);
int32_t ZTAPI BGR_GetItemDateTime(BgrGraph* graph, int32_t series, int32_t item, int32_t part,
                                  const ShDateTime** value);

/* The look of an item follows its series until it is given its own. */
int32_t ZTAPI BGR_SetItemColor(BgrGraph* graph, int32_t series, int32_t item, uint32_t color);
int32_t ZTAPI BGR_GetItemColor(BgrGraph* graph, int32_t series, int32_t item, uint32_t* color);
int32_t ZTAPI BGR_SetItemBkColor(BgrGraph* graph, int32_t series, int32_t item, uint32_t color);
int32_t ZTAPI BGR_GetItemBkColor(BgrGraph* graph, int32_t series, int32_t item, uint32_t* color);
int32_t ZTAPI BGR_SetItemShadeColor(BgrGraph* graph, int32_t series, int32_t item, uint32_t color);
int32_t ZTAPI BGR_GetItemShadeColor(BgrGraph* graph, int32_t series, int32_t item, uint32_t* color);
int32_t ZTAPI BGR_SetItemLineColor(BgrGraph* graph, int32_t series, int32_t item, uint32_t color);
int32_t ZTAPI BGR_GetItemLineColor(BgrGraph* graph, int32_t series, int32_t item, uint32_t* color);
int32_t ZTAPI BGR_SetItemFill(BgrGraph* graph, int32_t series, int32_t item, int32_t fill);
int32_t ZTAPI BGR_GetItemFill(BgrGraph* graph, int32_t series, int32_t item, int16_t* fill);
int32_t ZTAPI BGR_SetItemBitmapEnum(BgrGraph* graph, int32_t series, int32_t item, int32_t symbol);
int32_t ZTAPI BGR_GetItemBitmapEnum(BgrGraph* graph, int32_t series, int32_t item, int32_t* symbol);
int32_t ZTAPI BGR_SetItemLineType(BgrGraph* graph, int32_t series, int32_t item, int32_t style);
int32_t ZTAPI BGR_GetItemLineType(BgrGraph* graph, int32_t series, int32_t item, int32_t* style);
int32_t ZTAPI BGR_SetItemLineTypeEx(BgrGraph* graph, int32_t series, int32_t item, int32_t style, int16_t width);
int32_t ZTAPI BGR_GetItemLineTypeEx(BgrGraph* graph, int32_t series, int32_t item, int32_t* style, int16_t* width);
int32_t ZTAPI BGR_SetItemPieExplodePercent(BgrGraph* graph, int32_t series, int32_t item, int32_t percent);
int32_t ZTAPI BGR_GetItemPieExplodePercent(BgrGraph* graph, int32_t series, int32_t item, int32_t* percent);
int32_t ZTAPI BGR_ResetItemColors(BgrGraph* graph, int32_t series, int32_t item);

/* Property pages, for a frame of the host's. They edit a copy, and change the graph when the frame applies. */
int32_t ZTAPI BGR_GetPropertyPages(BgrPropertyPages* request);
int32_t ZTAPI BGR_FreePropertyPages(BgrPropertyPages* request);

/* These only check that the pages can be prepared: they show nothing and change nothing. */
int32_t ZTAPI BGR_GraphDefDlg(HWND parent, const BgrGraphHolder* holder);
int32_t ZTAPI BGR_GraphGalleryDlg(HWND parent, const BgrGraphHolder* holder);
int32_t ZTAPI BGR_Graph3DDlg(HWND parent, const BgrGraphHolder* holder);
int32_t ZTAPI BGR_GraphAXDlg(HWND parent, const BgrGraphHolder* holder);
int32_t ZTAPI BGR_GraphTextDlg(HWND parent, const BgrGraphHolder* holder);

/* The procedures behind the pages and their samples. */
INT_PTR CALLBACK QXBGraphDefDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK QXBGraphAXDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK QXBGraphTextDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK GraphWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK BGR_TextSampleWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK BGR_EnableChildWindowProc(HWND window, LPARAM enable);

ZT_END_C
