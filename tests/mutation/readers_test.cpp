// Every reader of outside input that an export reaches, fed mutated input: none may crash, hang or trap.
#include <gtest/gtest.h>
#include <zentable/definition.h>
#include <zentable/display_format.h>
#include <zentable/images.h>
#include <zentable/import.h>
#include <zentable/library.h>
#include <zentable/persistence.h>
#include <zentable/query.h>
#include <zentable/rows.h>
#include <zentable/window.h>

#include <cstring>
#include <memory>
#include <optional>

#include "campaign.h"
#include "fixtures/canvas.h"
#include "fixtures/dialogs.h"
#include "fixtures/files.h"
#include "fixtures/guard_page.h"
#include "fixtures/heap.h"
#include "fixtures/library.h"
#include "fixtures/report.h"
#include "zentable/persistence/compound.h"

namespace {

using namespace fixtures;
using mutation::Campaign;

// A report with something of every kind that a property command or an expression can reach.
const std::string everything = R"zt(release 5;
zentable(units=1 color=16777215 print.margin.left=20)
header(height=30) detail(height=22) summary(height=24) footer(height=10)
table(column=(type=char(20) name=name dbname="name" update=yes key=yes)
      column=(type=long name=qty dbname="qty" update=yes values="one	1/two	2/")
      column=(type=number name=price dbname="price" update=yes validation="price >= 0")
      column=(type=date name=day dbname="day" update=yes)
      column=(type=datetime name=stamp dbname="stamp")
      column=(type=decimal(2) name=amount dbname="amount")
      retrieve="select name, qty, price, day, stamp, amount from goods" update="goods")
data("pear", 1, 2.5, 1999-12-31, 1999-12-31 23:59:59, 12.25, "fig", 2, 0.75, 2000-02-29, 2000-02-29 00:00:00, -1.5,
     "kiwi", 3, 1.25, 2024-06-01, 2024-06-01 12:30:00, 0)
group(level=1 header.height=20 trailer.height=20 by=("name") newpage=no)
text(band=header text="Goods" name=title x="0" y="2" width="200" height="20" font.face="Arial" font.height="-12"
     font.weight="700")
column(band=detail id=1 name=name x="0" y="1" width="80" height="18" tabsequence=10)
column(band=detail id=2 name=qty x="84" y="1" width="60" height="18" format="#,##0" ddlb.allowedit=yes tabsequence=20)
column(band=detail id=3 name=price x="148" y="1" width="60" height="18" format="$#,##0.00;[RED]($#,##0.00)"
       tabsequence=30)
column(band=detail id=4 name=day x="212" y="1" width="70" height="18" format="yyyy-mm-dd" editmask.mask="yyyy-mm-dd"
       tabsequence=40)
compute(band=summary name=total expression="sum(price * qty for all)" x="148" y="2" width="60" height="18"
        format="#,##0.00")
compute(band=trailer.1 name=tally expression="count(name for group 1)" x="0" y="1" width="60" height="18")
line(band=detail x1="0" y1="20" x2="300" y2="20" name=rule pen.style="2" pen.width="1" pen.color="12632256")
rectangle(band=header x="0" y="0" width="300" height="28" name=box brush.hatch="6" brush.color="15790320")
ellipse(band=footer x="0" y="0" width="10" height="10" name=dot)
)zt";

const std::vector<std::string> definitionWords = {
    "release 5;",
    "zentable(",
    "table(",
    "column=(",
    "type=char(",
    "type=long",
    "type=decimal(",
    "data(",
    "group(",
    "detail(",
    "header(",
    "compute(",
    "text(",
    "line(",
    "graph(",
    "crosstab(",
    "report(",
    "ole(",
    "tableblob(",
    "bitmap(",
    "button(",
    "groupbox(",
    "roundrectangle(",
    "expression=\"",
    "band=",
    "x=\"",
    "height=",
    "~t",
    "~\"",
    "name=",
    "id=",
    "dbname=",
    "retrieve=\"",
    "procedure=\"",
    "arguments=((",
    "sort=\"",
    "values=\"",
    "nest_arguments=",
    "visible=\"0~t",
    "font.face=\"",
    "format=\"",
    "edit.mask=\"",
    "columns=\"",
    "rows=\"",
    "values=\"",
    "()",
    "((",
};

const std::vector<std::string> expressionWords = {
    "abs(",
    "avg(",
    "case(",
    "count(",
    "crosstabsum(",
    "cumsum(",
    "date(",
    "dayname(",
    "describe(",
    "if(",
    "isnull(",
    "left(",
    "len(",
    "lookupdisplay(",
    "match(",
    "max(",
    "mid(",
    "mod(",
    "number(",
    "page()",
    "pos(",
    "string(",
    "sum(",
    "time(",
    "relativedate(",
    "fill(",
    "space(",
    "round(",
    "truncate(",
    "log(",
    "exp(",
    "fact(",
    "median(",
    "percent(",
    "getrow()",
    "previous(",
    "first(",
    "last(",
    "wordcap(",
    "replace(",
    "large(",
    "small(",
    "stdev(",
    "var(",
    "rgb(",
    " for all",
    " for group 1",
    " for page",
    " distinct",
    " and ",
    " or ",
    " not ",
    " like ",
    " in (",
    " between ",
    " then ",
    " else ",
    " when ",
    "name",
    "qty",
    "price",
    "day",
    "stamp",
    "amount",
    "total",
    "#2",
    "[-1]",
    "[1]",
    ".original",
    "'",
    "\"",
    "~",
    "1999-12-31",
    "23:59:59",
    "1e308",
    "^",
    "*",
    "/",
    "-",
    "+",
    "<=",
    "<>",
    ",",
    ")",
};

// The test bed fails a test on a message box that it does not expect; a reader of bad input may show one. The
// bed's hook on every message would cost more than many readers do, so dialogs are answered when they are
// activated. A box that is not answered would stop the campaign as a hang, so the fixture first sees one answered.
class Mutation : public testing::Test {
protected:
    Mutation() {
        EXPECT_EQ(MessageBoxA(nullptr, "Ready?", "Campaign", MB_OKCANCEL), IDOK);
        EXPECT_EQ(boxes.texts, std::vector<std::string>{"Ready?"});
        boxes.texts.clear();
    }

    const DialogsOnActivation watch;
    MessageBoxes boxes{IDOK};
};

TEST_F(Mutation, Definitions) {
    std::vector<std::string> seeds = mutation::sampleDefinitions();
    seeds.push_back(everything);
    mutation::run({"definition", seeds, definitionWords, [](const std::string& input) {
                       char error[ZT_ERROR_TEXT_SIZE] = "";
                       if (ZtInstance* instance = ztCompile(input.c_str(), error, nullptr, nullptr)) ztFree(instance);
                   }});
}

TEST_F(Mutation, Expressions) {
    const Report report{everything};
    mutation::run({"expression",
                   {"qty > 1 and name like 'p%'", "if(isnull(day), 0, daysafter(day, today())) > 3",
                    "sum(price * qty for group 1) > avg(price for all distinct)",
                    "case(qty when 1 then 'a' when 2 to 5 then 'b' else 'c') = string(amount, '#,##0.00')",
                    "mid(name, pos(name, 'e'), 2) + fill('*', 3) = wordcap(lower(name))",
                    "relativedate(day, -1) < date(stamp) or cumsum(qty for all) = 3 or name[-1] = name"},
                   expressionWords,
                   [&](const std::string& input) { ztFind(report, input.c_str(), 1, 3); }});
}

// A fresh report every so many inputs, since commands change or destroy it.
class ReportRound {
public:
    explicit ReportRound(const std::string& definition, int inputs = 64, const ReportOptions& options = {})
        : definition{definition}, inputs{inputs}, options{options} {}

    // A report whose window could not be made fails the campaign: every input would go nowhere.
    const Report& next() {
        if (!report || ++used == inputs || !IsWindow(*report)) {
            report.reset();
            report = std::make_unique<Report>(definition, options);
            used = 0;
            if (!IsWindow(*report)) ADD_FAILURE() << "the report's window was not made";
        }
        return *report;
    }

    // Whether the report that `next` gave has had no input yet.
    bool isFresh() const { return used == 0; }

private:
    const std::string definition;
    const int inputs;
    const ReportOptions options;
    int used = 0;
    std::unique_ptr<Report> report;
};

TEST_F(Mutation, DescribeCommands) {
    const Report report{everything};
    ASSERT_TRUE(IsWindow(report));
    mutation::run({"describe",
                   {"title.text price.format qty.values zentable.table.select zentable.syntax",
                    "evaluate('sum(price for all)', 1) evaluate('name', 2) #3.edit.mask datawindow.attributes",
                    "zentable.column.count rule.pen.style box.brush.color total.expression name.coltype"},
                   {"evaluate('", "', 1)", ".attributes", ".x", ".format", ".edit.", "zentable.", "#1.", "#99.",
                    ".expression", "zentable.syntax.data", " "},
                   [&](const std::string& input) { ztStgFree(report, ztDescribe(report, input.c_str())); }});
}

TEST_F(Mutation, ModifyCommands) {
    ReportRound round{everything};
    mutation::run({"modify",
                   {"title.text='Wares' price.format='0.0' qty.x='100' zentable.zoom=150",
                    "create text(band=detail text='x' x='0' y='0' width='9' height='9' name=t2) destroy rule",
                    "name.color='0~tif(qty > 1, 255, 0)' zentable.table.sort='name D' #2.protect=1",
                    "zentable.table.filter='qty > 1' box.height='50' detail.height=40 zentable.querymode=yes",
                    "zentable.table.column.3.values='a\t1/b\t2/' total.expression='max(price for all)'"},
                   {"create ", "destroy ", "column(", "text(", "='", "'", "~t", "zentable.", "#2.", ".x='",
                    ".visible='0~t", ".expression='", " band=detail", "detail.height=", "zentable.table.select='",
                    "zentable.querymode=yes", "zentable.print.preview=yes", "zentable.crosstab."},
                   [&](const std::string& input) {
                       const Report& report = round.next();
                       ztStgFree(report, ztModify(report, input.c_str()));
                       UpdateWindow(report);
                   }});
}

TEST_F(Mutation, DisplayFormats) {
    mutation::run({"display_format",
                   {"#,##0.00;[RED](#,##0.00);'zero';'none'", "yyyy-mm-dd hh:mm:ss.ffffff am/pm", "dddd, mmmm d, yy",
                    "[general]", "@@@-@@@@", "[blue]0.000e+00", "$#,##0;[green]-$#,##0"},
                   {"[RED]", "[general]", "[currency]", ";",  "'",  "\\",     "#",     "0",   ",", ".", "%", "e+",
                    "yyyy",  "mmm",       "dddd",       "hh", "ss", "ffffff", "am/pm", "a/p", "@", "[", "]", "!"},
                   [](const std::string& input) {
                       ShFormatMask compiled[512];
                       char out[1024];
                       const ShDateTime moment{999999, 1999 - SH_YEAR_BASE, 11, 31, 23, 59, 59, 0};
                       SHDEC decimal{};
                       if (shformatCmplNumericMask(compiled, input.c_str(), sizeof compiled) == SH_FORMAT_OK) {
                           for (int section = 0; section < 5; ++section) {
                               shformatDouble(out, sizeof out - 1, compiled, -1234.5678, section);
                               shformatDecimal(out, sizeof out - 1, compiled, &decimal, section);
                           }
                       }
                       if (shformatCmplDateTimeMask(compiled, input.c_str(), sizeof compiled) == SH_FORMAT_OK) {
                           for (int section = 0; section < 3; ++section)
                               shformatDateTime(out, sizeof out - 1, compiled, &moment, section);
                       }
                       if (shformatCmplStringMask(compiled, input.c_str(), sizeof compiled) == SH_FORMAT_OK) {
                           for (int section = 0; section < 3; ++section)
                               shformatString(out, sizeof out - 1, compiled, "some text", section);
                       }
                   }});
}

TEST_F(Mutation, ImportText) {
    ReportRound round{everything, 4096, hidden};
    mutation::run({"import",
                   {"pear\t1\t2.5\t1999-12-31\r\nfig\t2\t0.75\t2000-02-29\r\n", "\"a\"\"b\"\t\"1\r\n2\"\t3\r\n\r\nx\ty",
                    "kiwi\ttwo\t1e3\t2024-06-01\t2024-06-01 12:30:00\t12.5"},
                   {"\t", "\r\n", "\"", "\"\"", "1999-12-31", "12:30:00", "-", "1e999", "two"},
                   [&](const std::string& input) {
                       const Report& report = round.next();
                       report.send(ZTM_RESET);
                       ZtImportRequest request{input.c_str(), ZT_IMPORT_STRING};
                       report.send(ZTM_IMPORT, 0, &request);
                   }});
}

// Bitmaps in their forms, an icon and a placeable metafile, as ImageMagick writes them.
std::vector<std::string> pictureSeeds(const TempFolder& folder) {
    writeFile(folder / "in.ppm", "P3 2 2 255  255 0 0  0 255 0  0 0 255  255 255 0\n");
    std::vector<std::string> seeds;
    for (const char* form : {"-type TrueColor BMP3:a", "-type Palette -compress RLE BMP3:b", "-type Palette BMP2:c",
                             "-define icon:auto-resize=16 d.ico", "e.wmf"}) {
        shell("cd '" + unixPath(folder.path()) + "' && convert in.ppm " + form + " 2>/dev/null");
        std::string name = form;
        name = name.substr(name.find_last_of(" :") + 1);
        if (std::string bytes = readFile(folder / name); !bytes.empty()) seeds.push_back(bytes);
    }
    return seeds;
}

TEST_F(Mutation, Pictures) {
    const TempFolder folder;
    const Heap heap;
    const Canvas canvas{40, 40};
    const std::vector<std::string> seeds = pictureSeeds(folder);
    ASSERT_GE(seeds.size(), 3u);
    mutation::run(
        {"picture", seeds, {"BM", "\x01\x00", "\xff\xff\xff\x7f", "\x00\x00\x00\x80"}, [&](const std::string& input) {
             const OsImageRequest request{heap, 0, canvas.dc(), nullptr, nullptr, nullptr, 0, 0, nullptr, 20, 20, 0, 0};
             OsImage* image = osImageCreateMemory(&request, input.data(), static_cast<uint32_t>(input.size()));
             if (!image) return;
             osImageDraw(image, canvas.dc(), 0, 0);
             osImageDestroy(image);
         }});
}

// The stream of a compound file that a mutated input replaces: its first byte chooses one of the file's streams.
class StreamFile {
public:
    StreamFile(const CompoundFile& file, std::vector<std::wstring> streams)
        : file{file}, streams{std::move(streams)}, pristine{readFile(file.name)} {}

    std::vector<std::string> seeds() const {
        std::vector<std::string> seeds;
        for (size_t i = 0; i < streams.size(); ++i) seeds.push_back(static_cast<char>(i) + file.read(streams[i]));
        return seeds;
    }

    // The file is changed in memory and written whole: on a disk file the platform's compound-file code costs more
    // than the reader does.
    void place(const std::string& input) const {
        if (input.empty()) return writeFile(file.name, pristine);
        const std::wstring& name = streams[static_cast<uint8_t>(input[0]) % streams.size()];
        const std::string_view bytes = std::string_view{input}.substr(1);
        const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, pristine.size());
        std::memcpy(GlobalLock(memory), pristine.data(), pristine.size());
        GlobalUnlock(memory);
        support::ComPtr<ILockBytes> store;
        bool placed = SUCCEEDED(CreateILockBytesOnHGlobal(memory, TRUE, store.put()));
        {
            support::ComPtr<IStorage> root;
            support::ComPtr<IStream> stream;
            ULONG written = 0;
            placed = placed &&
                     SUCCEEDED(StgOpenStorageOnILockBytes(store.get(), nullptr, mode, nullptr, 0, root.put())) &&
                     SUCCEEDED(root->CreateStream(name.c_str(), mode | STGM_CREATE, 0, 0, stream.put())) &&
                     SUCCEEDED(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written)) &&
                     written == bytes.size() && SUCCEEDED(root->Commit(STGC_DEFAULT));
        }
        STATSTG size{};
        // An input that did not reach the file would test the pristine file again, and pass.
        if (!placed || FAILED(store->Stat(&size, STATFLAG_NONAME)))
            return ADD_FAILURE() << "the mutated stream was not written into the file";
        writeFile(file.name, {static_cast<const char*>(GlobalLock(memory)), size.cbSize.QuadPart});
        GlobalUnlock(memory);
    }

private:
    static constexpr DWORD mode = STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

    const CompoundFile& file;
    const std::vector<std::wstring> streams;
    const std::string pristine;
};

std::vector<std::wstring> streamsOf(const CompoundFile& file) {
    std::vector<std::wstring> names;
    const auto root = file.open();
    IEnumSTATSTG* elements = nullptr;
    root->EnumElements(0, nullptr, 0, &elements);
    for (STATSTG element; elements && elements->Next(1, &element, nullptr) == S_OK;) {
        if (element.type == STGTY_STREAM) names.emplace_back(element.pwcsName);
        CoTaskMemFree(element.pwcsName);
    }
    if (elements) elements->Release();
    return names;
}

// A report file of `everything` without rows.
bool saveEverything(const CompoundFile& file) {
    ZtInstance* instance = compileReport(everything);
    const bool saved = ztSaveFile(file, everything.c_str(), instance, nullptr, nullptr) == 1;
    ztFree(instance);
    return saved;
}

// One visible window, which shows and paints each loaded report in a window of its own for as long as that takes.
class ReportHost {
public:
    ReportHost()
        : parent{CreateWindowA("RAZAZUDERARORO050", "", WS_POPUP | WS_CLIPCHILDREN | WS_VISIBLE, 20, 20, 400, 171,
                               nullptr, nullptr, nullptr, nullptr)} {}
    ~ReportHost() { DestroyWindow(parent); }
    ReportHost(const ReportHost&) = delete;

    explicit operator bool() const { return IsWindow(parent); }

    // The report's window ends the instance.
    void show(ZtInstance* instance) const {
        const HWND window = ztCreateWindow(nullptr, "", WS_CHILD | WS_VISIBLE | ZT_STYLE_QUIET, 0, 0, 400, 171, parent,
                                           100, nullptr, instance);
        if (!window) {
            ztFree(instance);
            return ADD_FAILURE() << "the report's window was not made";
        }
        UpdateWindow(window);
        DestroyWindow(window);
    }

private:
    const HWND parent;
};

// A report file of `everything` with one of its two definitions emptied, so that the mutated one is what is read: a
// mutated image beside no text, which a refused image would fall back to, or a mutated text beside a refused image.
class ReportFile {
public:
    ReportFile(const TempFolder& folder, const char* leaf, const wchar_t* mutated, const wchar_t* emptied)
        : file{folder, leaf}, streams{savedWithout(file, emptied), {mutated}} {}

    const CompoundFile file;
    const StreamFile streams;

private:
    static const CompoundFile& savedWithout(const CompoundFile& file, const wchar_t* stream) {
        if (!saveEverything(file)) ADD_FAILURE() << "the report file was not saved";
        file.write(stream, "");
        return file;
    }
};

// The first byte of an input chooses the file.
TEST_F(Mutation, ReportFilesAndObjectImages) {
    const TempFolder folder;
    const ReportFile files[] = {{folder, "image.vqr", L"object", L"source"},
                                {folder, "definition.vqr", L"source", L"object"}};
    std::vector<std::string> seeds;
    for (const ReportFile& file : files) seeds.push_back(file.streams.seeds().front());
    seeds[1][0] = 1;
    const ReportHost host;
    ASSERT_TRUE(host);
    const auto read = [&](const std::string& input) {
        const ReportFile& chosen = files[input.empty() ? 0 : static_cast<uint8_t>(input[0]) % 2];
        chosen.streams.place(input);
        ZtInstance* loaded = ztLoadFile(chosen.file, nullptr);
        if (loaded) host.show(loaded);
        return loaded != nullptr;
    };
    // Were an intact file refused, every mutation of it would be refused before its reader reached what changed.
    for (const std::string& seed : seeds) ASSERT_TRUE(read(seed)) << "an intact report file did not load";
    mutation::run({"report_file", seeds, {"\x01", "\xff\xff", "release 5;"}, read});
}

// A whole report file: its header, allocation tables and directory as well as its streams.
TEST_F(Mutation, WholeReportFiles) {
    const TempFolder folder;
    const CompoundFile file{folder};
    ASSERT_TRUE(saveEverything(file));
    mutation::run({"compound_file",
                   {readFile(file.name)},
                   {"\xFF\xFF\xFF\xFF", "\xFE\xFF\xFF\xFF", "\x00\x00"},
                   [&](const std::string& input) {
                       writeFile(file.name, input);
                       ztFree(ztLoadFile(file, nullptr));
                   }});
}

// An image in memory has no length. A shortened input is no whole image and may be read into the zeros that follow
// it, as into whatever follows a host's image; the inaccessible page after them catches a read that goes further.
TEST_F(Mutation, ObjectImagesInMemory) {
    const TempFolder folder;
    const CompoundFile file{folder};
    ASSERT_TRUE(saveEverything(file));
    mutation::run({"memory_image",
                   {file.read(L"object")},
                   {"\x01", "\xff\xff", "\x00\x00\x00\x00"},
                   [](const std::string& input) {
                       const BeforeAnInaccessiblePage placed{input + std::string(1 << 20, '\0')};
                       ztFree(ztLoadMemory(placed.data()));
                   }});
}

// A report file held open in memory, as a host's own storage: a mutated input replaces one of its streams, chosen
// by the input's first byte, and the stream that the input before replaced is put back first, so that every input
// differs from the saved file in one stream alone. Rows are read from it as from the host's storage.
class StreamsInMemory {
public:
    StreamsInMemory(const CompoundFile& file, std::vector<std::wstring> streams) : names{std::move(streams)} {
        for (const std::wstring& name : names) pristine.push_back(file.read(name));
        const std::string bytes = readFile(file.name);
        const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
        GlobalUnlock(memory);
        support::ComPtr<ILockBytes> store;
        if (FAILED(CreateILockBytesOnHGlobal(memory, TRUE, store.put())) ||
            FAILED(StgOpenStorageOnILockBytes(store.get(), nullptr, mode, nullptr, 0, root.put())))
            ADD_FAILURE() << "the report file was not opened in memory";
    }

    std::vector<std::string> seeds() const {
        std::vector<std::string> seeds;
        for (size_t i = 0; i < names.size(); ++i) seeds.push_back(static_cast<char>(i) + pristine[i]);
        return seeds;
    }

    IStorage* place(const std::string& input) {
        if (changed) write(*std::exchange(changed, std::nullopt), pristine[*changed]);
        if (input.empty()) return root.get();
        changed = static_cast<uint8_t>(input[0]) % names.size();
        write(*changed, std::string_view{input}.substr(1));
        return root.get();
    }

private:
    static constexpr DWORD mode = STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

    // An input that did not reach the storage would test the saved file again, and pass.
    void write(size_t index, std::string_view bytes) const {
        support::ComPtr<IStream> stream;
        ULONG written = 0;
        if (!root || FAILED(root->CreateStream(names[index].c_str(), mode | STGM_CREATE, 0, 0, stream.put())) ||
            FAILED(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written)) || written != bytes.size())
            ADD_FAILURE() << "the mutated stream was not written into the storage";
    }

    const std::vector<std::wstring> names;
    std::vector<std::string> pristine;
    support::ComPtr<IStorage> root;
    std::optional<size_t> changed;
};

TEST_F(Mutation, RowsStreams) {
    const TempFolder folder;
    const CompoundFile file{folder};
    {
        const Report report{everything};
        ASSERT_EQ(ztSaveFile(file, everything.c_str(), ztGetProgram(report), nullptr, nullptr), 1);
        ASSERT_EQ(ztSaveData(file, report), 0);
    }
    StreamsInMemory streams{file, streamsOf(file)};
    // Each load starts from an empty report, so one window serves many inputs.
    ReportRound round{everything, 4096};
    // Loaded from a file, the first row's first cell takes the editor; from a storage the host puts it there.
    const auto load = [&](IStorage* storage, const Report& report) {
        const int16_t result = ztLoadDataStorage(storage, report);
        ztSetCurrentRowCol(report, 1, 1);
        UpdateWindow(report);
        return result;
    };
    ASSERT_EQ(load(streams.place(""), round.next()), 0);
    ASSERT_EQ(round.next().rowCount(), 3);
    char first[8] = "";
    ASSERT_EQ(ztGetCurrentText(round.next(), first, sizeof first), 0);
    ASSERT_STREQ(first, "pear");
    mutation::run(
        {"rows_stream", streams.seeds(), {"\x01", "\xff\xff\xff\x7f", "\x00\x00"}, [&](const std::string& input) {
             load(streams.place(input), round.next());
         }});
}

TEST_F(Mutation, LibraryFiles) {
    const TempFolder folder;
    const std::string name = folder / "goods.zlb";
    writeFile(name, emptyLibrary());
    ZtInstance* instance = compileReport(everything);
    ASSERT_EQ(ztSaveLibrary(instance, name.c_str(), "goods.zto"), 1);
    ztFree(instance);
    const Heap heap;
    mutation::run(
        {"library", {readFile(name)}, {"\x00\x00\x00\x00", "\xff\xff\xff\xff", "goods"}, [&](const std::string& input) {
             writeFile(name, input);
             std::string path = name;
             if (LmiHandle* library = LMI_OpenLibrary(heap, path.data(), LMI_READ, 0)) {
                 LMI_ListEntries(
                     library, nullptr, [](const LmiEntryInfo*, void*) -> int32_t { return 1; }, nullptr);
                 char entry[] = "goods.zto";
                 if (LMI_OpenEntry(library, entry, LMI_READ, nullptr) == LMI_OK) {
                     char buffer[4096];
                     while (LMI_ReadEntry(library, buffer, sizeof buffer) > 0) {
                     }
                     LMI_CloseEntry(library);
                 }
                 LMI_CloseLibrary(library);
             }
             const char* const libraries[] = {name.c_str()};
             if (ZtInstance* loaded = ztLoadLibrary(libraries, 1, "goods", nullptr)) ztFree(loaded);
         }});
}

// Whether every "<" and "&" of an HTML table begins one of the tags or entities that the writer makes.
bool onlyTableMarkup(std::string_view html) {
    constexpr std::string_view made[] = {"<table", "</table>", "<tr>", "<td", "<th", "&lt;", "&gt;", "&amp;"};
    for (size_t at = html.find_first_of("<&"); at != html.npos; at = html.find_first_of("<&", at + 1)) {
        const std::string_view rest = html.substr(at);
        if (std::ranges::none_of(made, [&](std::string_view start) { return rest.starts_with(start); })) return false;
    }
    return true;
}

// Values shown by a column, a computed field and a text whose text is an expression go into an HTML table escaped.
TEST_F(Mutation, HtmlCells) {
    const std::string shown =
        "zentable(units=1) header(height=20) detail(height=20) table(column=(type=char(200) name=v dbname='v')) "
        "text(band=header name=heading text='Value' x='0' y='0' width='40' height='10') "
        "column(band=detail id=1 name=v x='0' y='0' width='40' height='10') "
        "compute(band=detail name=c expression='v + \"!\"' x='50' y='0' width='40' height='10') "
        "text(band=detail name=t text='x~tv' x='100' y='0' width='40' height='10')";
    ReportRound round{shown, 32};
    mutation::run({"html_cell",
                   {"<b>5</b>&", "{\\rtf6}\\par", "a&amp;b", "<script>x</script>\t<td>\r\n</table>"},
                   {"<", ">", "&", "&lt;", "\"", "'", "\t", "\r\n", "<b>", "</td>"},
                   [&](const std::string& input) {
                       const Report& report = round.next();
                       report.send(ZTM_RESET);
                       ZtImportRequest request{input.c_str(), ZT_IMPORT_STRING};
                       report.send(ZTM_IMPORT, 0, &request);
                       const std::string html = report.describe("zentable.data.htmltable");
                       EXPECT_TRUE(onlyTableMarkup(html)) << html;
                   }});
}

// Criteria typed into the cells of a report in query mode, and the SELECT they make.
TEST_F(Mutation, Criteria) {
    // Criteria that stay in cells from earlier inputs only vary the SELECT further, so one window serves many inputs.
    ReportRound round{everything, 1024, hidden};
    mutation::run({"criteria",
                   {"> 1\nlike 'p%'\n2.5\n>= 1999-12-31", "between 1 and 5\n<> 'a''b'\nin (1, 2)\nis null",
                    "= :arg\nnot like '%'\n< -1e3\n2000-02-29 or 2000-03-01"},
                   {">", "<", "=", "<>", " and ", " or ", " like ", " in (", "between ", "'", "''", ":", "null", "\n",
                    "%", "(", ")"},
                   [&](const std::string& input) {
                       const Report& report = round.next();
                       if (round.isFresh() && !report.modify("zentable.querymode=yes").empty()) return;
                       size_t from = 0;
                       for (int column = 1; column <= 4 && from <= input.size(); ++column) {
                           const size_t end = std::min(input.find('\n', from), input.size());
                           ztSetCurrentRowCol(report, 1 + column % 2, static_cast<int16_t>(column));
                           ztSetCurrentText(report, input.substr(from, end - from).c_str());
                           report.send(ZTM_ACCEPTTEXT);
                           from = end + 1;
                       }
                       char* select = nullptr;
                       report.send(ZTM_GETSQLSELECT, 0, &select);
                       ztStgFree(report, select);
                   }});
}

}  // namespace
