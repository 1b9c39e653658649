// The property page for a graph's type, title, order, legend, spacing and view.

#include "bgraph/pages/page.h"

#include <commctrl.h>

namespace bgraph {
namespace {

constexpr int helpContext = 171;

// A percentage with an edit control, and a scroll bar beside it that steps it.
struct PercentField {
    int edit;
    int bar;
    int lowest;
    int highest;
    int32_t(ZTAPI* get)(BgrGraph*);
    int (*set)(BgrGraph&, int64_t);
};

constexpr PercentField overlapField{IDC_GRAPH_OVERLAP, IDC_GRAPH_OVERLAP_BAR, 0, 100, BGR_GetOverlap, bgrSetOverlap};
constexpr PercentField gapField{IDC_GRAPH_GAP, IDC_GRAPH_GAP_BAR, 0, 999, BGR_GetGap, bgrSetGap};
constexpr PercentField depthField{IDC_GRAPH_DEPTH, IDC_GRAPH_DEPTH_BAR, 10, 500, BGR_GetDepth, bgrSetDepth};
constexpr const PercentField* percentFields[] = {&overlapField, &gapField, &depthField};

// A setting of the view with a scroll bar along the sample.
struct ViewBar {
    int bar;
    int lowest;
    int highest;
    int lineStep;
    bool isReversed;  // the bar stands at 100 less the value
    int32_t(ZTAPI* get)(BgrGraph*);
    int32_t(ZTAPI* set)(BgrGraph*, int32_t);

    int convert(int valueOrPosition) const { return isReversed ? 100 - valueOrPosition : valueOrPosition; }
};

constexpr ViewBar viewBars[] = {
    {IDC_GRAPH_ROTATION, -90, 90, 5, false, BGR_GetRotation, BGR_SetRotation},
    {IDC_GRAPH_ELEVATION, -90, 90, 5, false, BGR_GetElevation, BGR_SetElevation},
    {IDC_GRAPH_PERSPECTIVE, 1, 100, 1, true, BGR_GetPerspective, BGR_SetPerspective},
};

struct ChoiceField {
    int combo;
    const KeywordList& names;
    int32_t(ZTAPI* set)(BgrGraph*, int32_t);
};

constexpr ChoiceField choiceFields[] = {
    {IDC_GRAPH_SERIES_SORT, sortNames, BGR_SetSeriesSort},
    {IDC_GRAPH_CATEGORY_SORT, sortNames, BGR_SetCategorySort},
    {IDC_GRAPH_LEGEND, legendPositionNames, BGR_SetLegend},
};

class GeneralPage final : public Page {
public:
    GeneralPage(HWND pageWindow, const BgrPageParam& param) : Page{pageWindow, param, helpContext} {}

private:
    void initialize() override {
        takeOverSample(IDC_GRAPH_SAMPLE, GraphWindowProc);
        RECT sample;
        GetClientRect(control(IDC_GRAPH_SAMPLE), &sample);
        bgrResize(copy, sample.right, sample.bottom);
        copy.border = 1;

        control(IDC_GRAPH_SERIES_SORT).fill(sortNames, allChoices(sortNames));
        control(IDC_GRAPH_CATEGORY_SORT).fill(sortNames, allChoices(sortNames));
        control(IDC_GRAPH_LEGEND).fill(legendPositionNames, legendPositionChoices());
        control(IDC_GRAPH_TITLE).setText(copy.title.GetString());
        control(IDC_GRAPH_DEPTH).send(EM_LIMITTEXT, 3);
        for (const PercentField* field : percentFields)
            control(field->bar).send(SBM_SETRANGE, field->lowest, field->highest);
        for (const ViewBar& view : viewBars) control(view.bar).send(SBM_SETRANGE, view.lowest, view.highest);
        show(gapField);
        activate();
        fillGallery();
        SetFocus(control(IDC_GRAPH_GALLERY));
    }

    void fillGallery() {
        const Control gallery = control(IDC_GRAPH_GALLERY);
        RECT client;
        GetClientRect(gallery, &client);
        LVCOLUMNA column{};
        column.mask = LVCF_WIDTH;
        column.cx = client.right - GetSystemMetrics(SM_CXVSCROLL);
        gallery.send(LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));

        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_STATE;
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        for (const int type : graphTypeChoices()) {
            std::string name = graphTypeNames.text(type).value_or("");
            item.pszText = name.data();
            item.state = type == copy.graphType ? item.stateMask : 0;
            gallery.send(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
            if (item.state) gallery.send(LVM_ENSUREVISIBLE, item.iItem);
            ++item.iItem;
        }
    }

    // Shows what a change of type resets, and enables what the type has.
    void activate() override {
        control(IDC_GRAPH_SERIES_SORT).select(sortNames, copy.seriesSort);
        control(IDC_GRAPH_CATEGORY_SORT).select(sortNames, copy.categories.sort());
        control(IDC_GRAPH_LEGEND).select(legendPositionNames, copy.legend.position);
        show(overlapField);
        show(depthField);
        for (const ViewBar& view : viewBars) show(view);

        const bool hasBars = copy.baseType == BGR_TYPE_BAR || copy.baseType == BGR_TYPE_COLUMN;
        enable({IDC_GRAPH_LEGEND, IDC_GRAPH_LEGEND_LABEL}, copy.isPie() || copy.seriesCount() > 1);
        enable({IDC_GRAPH_GAP}, hasBars || graphTypeTraits(copy.graphType).is3D);
        enable({IDC_GRAPH_OVERLAP}, copy.canOverlap());
        enable({IDC_GRAPH_ROTATION, IDC_GRAPH_ELEVATION, IDC_GRAPH_PERSPECTIVE, IDC_GRAPH_DEPTH_BAR, IDC_GRAPH_DEPTH},
               copy.is3D);

        tellFrame(BGR_FRAME_REFRESHED, 0, reinterpret_cast<LPARAM>(window));
        // The frame has one more page before the axis pages when data types may change.
        const int firstAxisPage = copy.allowDataTypeChange ? 5 : 4;
        for (const BgrAxis* axis : copy.axes()) {
            tellFrame(axis->isDrawn() ? BGR_FRAME_ENABLE_PAGE : BGR_FRAME_DISABLE_PAGE,
                      firstAxisPage + int{axis->index});
        }
    }

    void show(const PercentField& field) {
        control(field.edit).setNumber(field.get(&copy));
        control(field.bar).send(SBM_SETPOS, field.get(&copy), TRUE);
    }

    void show(const ViewBar& view) { control(view.bar).send(SBM_SETPOS, view.convert(view.get(&copy)), TRUE); }

    void showChange() {
        redrawSample();
        changed();
    }

    void paintSample(HDC dc, const RECT& client) override {
        BGR_ShowGraph(&copy, dc, 0, 0, client.right, client.bottom);
    }

    void command(int id, int notification) override {
        for (const ChoiceField& field : choiceFields) {
            if (id == field.combo && notification == CBN_SELCHANGE && take(field)) showChange();
        }
        if (notification != EN_KILLFOCUS) return;
        for (const PercentField* field : percentFields) {
            if (id == field->edit && control(id).takeModified()) typed(*field);
        }
        if (id == IDC_GRAPH_TITLE && control(id).takeModified()) {
            BGR_SetTitle(&copy, control(id).text().c_str());
            showChange();
        }
    }

    bool take(const ChoiceField& field) {
        const int code = control(field.combo).selectedCode(field.names);
        if (code != BGR_NO_CODE) field.set(&copy, code);
        return code != BGR_NO_CODE;
    }

    // As the setter answers, or -1 when the text is no number.
    int take(const PercentField& field) {
        const auto percent = control(field.edit).number();
        return percent ? field.set(copy, *percent) : -1;
    }

    void typed(const PercentField& field) {
        const int result = take(field);
        // An overlap that is too large is cut down without a word; a bad depth is asked about until it is put right.
        if (result < 0 || (result > 0 && &field != &overlapField)) {
            if (&field == &depthField) control(field.edit).send(EM_SETMODIFY, TRUE);
            return reportInvalid(field.edit);
        }
        control(field.bar).send(SBM_SETPOS, field.get(&copy), TRUE);
        showChange();
    }

    bool handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_HSCROLL || message == WM_VSCROLL) {
            scrolled(GetDlgCtrlID(reinterpret_cast<HWND>(lParam)), LOWORD(wParam),
                     static_cast<int16_t>(HIWORD(wParam)));
            return true;
        }
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (message != WM_NOTIFY || header->idFrom != IDC_GRAPH_GALLERY || header->code != LVN_ITEMCHANGED)
            return false;
        galleryChanged(*reinterpret_cast<const NMLISTVIEW*>(lParam));
        return true;
    }

    void galleryChanged(const NMLISTVIEW& change) {
        const Choices types = graphTypeChoices();
        if (!(change.uNewState & LVIS_SELECTED) || change.iItem < 0 || change.iItem >= std::ssize(types)) return;
        if (bgrSetGraphType(copy, types[change.iItem]) != 0) return;
        activate();
        showChange();
    }

    void scrolled(int bar, int code, int thumb) {
        for (const ViewBar& view : viewBars) {
            if (bar == view.bar) move(view, code, thumb);
        }
        for (const PercentField* field : percentFields) {
            if (bar != field->bar || (code != SB_LINEUP && code != SB_LINEDOWN)) continue;
            if (field->set(copy, field->get(&copy) + (code == SB_LINEUP ? 5 : -5)) < 0) return;
            show(*field);
            showChange();
        }
    }

    void move(const ViewBar& view, int code, int thumb) {
        constexpr int pageStep = 10;
        int position = view.convert(view.get(&copy));
        switch (code) {
        case SB_LINEUP: position -= view.lineStep; break;
        case SB_LINEDOWN: position += view.lineStep; break;
        case SB_PAGEUP: position -= pageStep; break;
        case SB_PAGEDOWN: position += pageStep; break;
        case SB_THUMBPOSITION: position = thumb; break;
        default: return;
        }
        view.set(&copy, view.convert(position));
        show(view);
        showChange();
    }

    int read() override {
        for (const ChoiceField& field : choiceFields) {
            if (!take(field)) return field.combo;
        }
        if (take(gapField) < 0) return gapField.edit;
        if (copy.canOverlap() && take(overlapField) < 0) return overlapField.edit;
        BGR_SetTitle(&copy, control(IDC_GRAPH_TITLE).text().c_str());
        return 0;
    }

    // The view stays behind in the copy, from which a host that wants it takes it.
    void apply() override {
        BgrGraph& graph = *request.graph;
        graph.rendered = false;
        bgrSetGraphType(graph, copy.graphType);
        bgrSetGap(graph, BGR_GetGap(&copy));
        bgrSetOverlap(graph, BGR_GetOverlap(&copy));
        for (const int element : {BGR_TEXT_LEGEND, BGR_TEXT_PIE, BGR_TEXT_TITLE}) applyText(element);
        BGR_SetLegend(&graph, copy.legend.position);
        BGR_SetTitle(&graph, copy.title.GetString());
        BGR_SetSeriesSort(&graph, copy.seriesSort);
        BGR_SetCategorySort(&graph, copy.categories.sort());
        for (const BgrAxis* axis : copy.axes()) applyAxis(axis->index);
    }
};

}  // namespace
}  // namespace bgraph

INT_PTR CALLBACK QXBGraphDefDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return bgraph::Page::procedure<bgraph::GeneralPage>(window, message, wParam, lParam);
}

LRESULT CALLBACK GraphWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return bgraph::Page::sampleProcedure(window, message, wParam, lParam);
}
