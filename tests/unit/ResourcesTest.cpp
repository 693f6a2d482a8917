// The program's resources read back from a built module (the test program links the same
// resource script): both dialog templates, the icon, the version block and the manifest.
#include "platform/Win32.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <string.h>
#include <string>
#include <vector>

namespace {

// Takes the resources out of the running test module and compares them field by field with literal
// values. LanguagesOf shows which languages a resource has, and ResourceBytes then copies out the
// Chinese one. Dialog bytes pass through ParseDialog, which moves one TemplateReader over them, so
// fields must be read in exactly the order they are stored, and ExpectItems compares the resulting
// controls. The icon directory goes through the same reader directly. The version block is queried
// by file name, and the manifest is checked both as text and through an activation context. The
// tests share only constants, so their order does not matter.
const WORD ChineseSimplified = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);   // 0x0804

// The last parameter carries the address of the caller's vector, passed through
// EnumResourceLanguagesA as an integer.
BOOL CALLBACK AddLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR languages)
{
    ((std::vector<WORD> *)languages)->push_back(language);
    // FALSE would end the enumeration after the first language and hide a second one.
    return TRUE;
}

// Every language a resource is stored in.
std::vector<WORD> LanguagesOf(LPCSTR type, LPCSTR name)
{
    std::vector<WORD> languages;
    // The callback runs before this call returns, so the address of a local is good enough. A
    // resource that does not exist adds nothing, and the empty list then fails the comparison with
    // one language.
    EnumResourceLanguagesA(GetModuleHandleA(NULL), type, name, AddLanguage, (LONG_PTR)&languages);
    return languages;
}

// The bytes of the Chinese (Simplified) resource, or none.
std::string ResourceBytes(LPCSTR type, LPCSTR name)
{
    HMODULE module = GetModuleHandleA(NULL);
    // FindResourceExA takes the type before the name, the reverse of FindResourceA.
    HRSRC found = FindResourceExA(module, type, name, ChineseSimplified);
    if (!found)
        return "";
    // The locked memory belongs to the module and is not freed here. The size is given explicitly
    // because binary resources contain zero bytes, at which a plain C string would end.
    return std::string((const char *)LockResource(LoadResource(module, found)),
                       SizeofResource(module, found));
}

// Reads a dialog template front to back; reads past the end give zeros and mark it overrun.
struct TemplateReader {
    // Only a reference: the string must outlive the reader.
    const std::string &bytes;
    size_t at;
    // Once set it stays set, so one check after the last read covers all reads before it.
    bool overrun;
};

// Gives 1 to 4 bytes as a little-endian number: 04 08 becomes 0x0804. The count must not exceed 4,
// the size of the result; shorter reads leave the upper bytes zero.
unsigned ReadBytes(TemplateReader &r, size_t count)
{
    unsigned value = 0;
    if (r.at + count <= r.bytes.size())
        memcpy(&value, r.bytes.data() + r.at, count);
    else
        r.overrun = true;
    // Moves on even when the read failed. With 10 bytes and the offset at 9, a failed 2-byte read
    // goes to 11, so a following 1-byte read fails too instead of picking up the last byte out of
    // step.
    r.at += count;
    return value;
}

WORD ReadWord(TemplateReader &r) { return (WORD)ReadBytes(r, 2); }
DWORD ReadDword(TemplateReader &r) { return ReadBytes(r, 4); }

// A name or ordinal field: empty (0x0000), 0xFFFF and a number (given as "#number"), or a
// zero-terminated UTF-16 string.
std::wstring ReadNameOrOrdinal(TemplateReader &r)
{
    WORD first = ReadWord(r);
    // The bytes FF FF 80 00 give "#128".
    if (first == 0xFFFF)
        return L"#" + std::to_wstring(ReadWord(r));
    std::wstring text;
    // Starts with the word already read, which is the first character. A missing terminator also
    // ends the loop, because reads past the end give zero.
    for (WORD c = first; c != 0 && !r.overrun; c = ReadWord(r))
        text += (wchar_t)c;
    return text;
}

// Predefined control classes are stored as atoms.
std::wstring ClassNameOf(const std::wstring &field)
{
    // The numbers are decimal here, as ReadNameOrOrdinal writes them: atom 0x80 arrives as "#128".
    // A class stored by name, or another atom, passes through unchanged.
    if (field == L"#128")
        return L"BUTTON";
    if (field == L"#129")
        return L"EDIT";
    if (field == L"#130")
        return L"STATIC";
    return field;
}

// One form for the items of both template kinds. A plain template's 16-bit id is widened with
// zeros, so 0xFFFF reads as 65535 and not as -1.
struct DialogItem {
    DWORD id;
    std::wstring className, text;
    short x, y, cx, cy;
    DWORD style, exStyle;
    WORD creationBytes;
};

// Holds either kind of template. Version, weight, italic and charset exist only in the extended
// kind and stay zero for a plain one.
struct DialogTemplate {
    bool extended;
    WORD version;
    DWORD style, exStyle;
    short x, y, cx, cy;
    std::wstring menu, className, title;
    WORD pointSize, weight;
    BYTE italic, charset;
    std::wstring face;
    std::vector<DialogItem> items;
    bool overrun;
};

// DLGTEMPLATE or DLGTEMPLATEEX with its items, each item aligned to a DWORD.
DialogTemplate ParseDialog(const std::string &bytes)
{
    DialogTemplate dialog = {};
    TemplateReader r = {bytes, 0, false};
    WORD first = ReadWord(r);
    WORD second = ReadWord(r);
    // An extended template begins with its version and the mark 0xFFFF; a plain one begins with
    // its style, low word first. So 0x0001, 0xFFFF is extended version 1, while 0x0840, 0x8080 are
    // the halves of the plain style 0x80800840.
    dialog.extended = second == 0xFFFF;
    if (dialog.extended) {
        dialog.version = first;
        ReadDword(r);   // help id
        // The extended form stores the extended style before the style, the plain form after it.
        // The items below differ in the same way.
        dialog.exStyle = ReadDword(r);
        dialog.style = ReadDword(r);
    } else {
        dialog.style = MAKELONG(first, second);
        dialog.exStyle = ReadDword(r);
    }
    WORD count = ReadWord(r);
    dialog.x = ReadWord(r);
    dialog.y = ReadWord(r);
    dialog.cx = ReadWord(r);
    dialog.cy = ReadWord(r);
    dialog.menu = ReadNameOrOrdinal(r);
    dialog.className = ReadNameOrOrdinal(r);
    dialog.title = ReadNameOrOrdinal(r);
    // The font fields are present only with this style bit. Reading them without it would consume
    // the start of the first item.
    if (dialog.style & DS_SETFONT) {
        dialog.pointSize = ReadWord(r);
        if (dialog.extended) {
            dialog.weight = ReadWord(r);
            dialog.italic = ReadBytes(r, 1);
            dialog.charset = ReadBytes(r, 1);
        }
        dialog.face = ReadNameOrOrdinal(r);
    }
    // Stopping at an overrun keeps a wrong count from adding thousands of zero items. The item
    // being read at that moment is still added, so callers check overrun before they look at the
    // items.
    for (int i = 0; i < count && !r.overrun; ++i) {
        // Rounds the offset up to a multiple of 4: 41 becomes 44, and 44 stays. It counts from the
        // start of the resource, not from the address of the copied bytes.
        r.at = (r.at + 3) & ~(size_t)3;
        DialogItem item = {};
        if (dialog.extended) {
            ReadDword(r);   // help id
            item.exStyle = ReadDword(r);
            item.style = ReadDword(r);
        } else {
            item.style = ReadDword(r);
            item.exStyle = ReadDword(r);
        }
        item.x = ReadWord(r);
        item.y = ReadWord(r);
        item.cx = ReadWord(r);
        item.cy = ReadWord(r);
        // Four bytes in the extended form, two in the plain one; the wrong width would shift the
        // class, the text and every later item.
        item.id = dialog.extended ? ReadDword(r) : ReadWord(r);
        item.className = ClassNameOf(ReadNameOrOrdinal(r));
        item.text = ReadNameOrOrdinal(r);
        item.creationBytes = ReadWord(r);
        r.at += item.creationBytes;
        dialog.items.push_back(item);
    }
    dialog.overrun = r.overrun;
    return dialog;
}

struct ExpectedItem {
    DWORD id;
    const wchar_t *className, *text;
    short x, y, cx, cy;
    DWORD style, exStyle;
};

// Compares in stored order, which is also the dialog's tab order, so two swapped controls fail.
void ExpectItems(const std::vector<DialogItem> &items, const std::vector<ExpectedItem> &expected)
{
    // Keeps the indexing below in range. A failure here leaves only this helper, not the test that
    // called it.
    ASSERT_EQ(expected.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const DialogItem &item = items[i];
        const ExpectedItem &e = expected[i];
        // The position is part of the message because several controls share the id 65535.
        SCOPED_TRACE("control " + std::to_string(i + 1) + ", id " + std::to_string(e.id));
        EXPECT_EQ(e.id, item.id);
        EXPECT_EQ(e.className, item.className);
        EXPECT_EQ(e.text, item.text);
        EXPECT_EQ(e.x, item.x);
        EXPECT_EQ(e.y, item.y);
        EXPECT_EQ(e.cx, item.cx);
        EXPECT_EQ(e.cy, item.cy);
        EXPECT_EQ(e.style, item.style);
        EXPECT_EQ(e.exStyle, item.exStyle);
        EXPECT_EQ(0, item.creationBytes);
    }
}

const DWORD PopupBorderSetFontCentre = 0x80800840;   // WS_POPUP | WS_BORDER | DS_SETFONT | DS_CENTER

TEST(MainDialogTemplate, IsTheExtendedTemplateWithItsSixteenControls)
{
    // Comparing whole lists catches a missing resource as well as an additional language.
    EXPECT_EQ(std::vector<WORD>{ChineseSimplified}, LanguagesOf(RT_DIALOG, MAKEINTRESOURCEA(IDD_MAIN)));
    const DialogTemplate dialog = ParseDialog(ResourceBytes(RT_DIALOG, MAKEINTRESOURCEA(IDD_MAIN)));
    // A missing resource gives empty bytes, whose first read overruns, so the test stops here
    // instead of reporting a mismatch for each zero field.
    ASSERT_FALSE(dialog.overrun);
    EXPECT_TRUE(dialog.extended);
    EXPECT_EQ(1, dialog.version);
    EXPECT_EQ(PopupBorderSetFontCentre, dialog.style);
    EXPECT_EQ(0u, dialog.exStyle);
    EXPECT_EQ(0, dialog.x);
    EXPECT_EQ(0, dialog.y);
    EXPECT_EQ(297, dialog.cx);
    EXPECT_EQ(178, dialog.cy);
    EXPECT_EQ(L"", dialog.menu);
    EXPECT_EQ(L"", dialog.className);
    EXPECT_EQ(L"", dialog.title);
    EXPECT_EQ(9, dialog.pointSize);
    EXPECT_EQ(0, dialog.weight);
    EXPECT_EQ(0, dialog.italic);
    EXPECT_EQ(0, dialog.charset);
    EXPECT_EQ(L"宋体", dialog.face);
    ExpectItems(dialog.items, {
        {1009, L"BUTTON", L"关于", 100, 106, 31, 14, 0x5000000B, 0},
        {1008, L"BUTTON", L"连接", 5, 129, 132, 27, 0x5000000B, 0},
        {1001, L"STATIC", L" 小 ", 264, 3, 13, 10, 0x5002010B, 0},
        {1002, L"STATIC", L" 关 ", 280, 3, 15, 10, 0x5002010B, 0},
        {65535, L"STATIC", L"服务器：", 12, 37, 33, 8, 0x5002000B, 0},
        {65535, L"STATIC", L"端口：", 20, 55, 25, 8, 0x5002000B, 0},
        {65535, L"STATIC", L"用户名：", 12, 73, 33, 8, 0x5002000B, 0},
        {65535, L"STATIC", L"密码：", 20, 91, 25, 8, 0x5002000B, 0},
        {1003, L"EDIT", L"", 48, 33, 82, 14, 0x50810080, 0},
        {1004, L"EDIT", L"", 48, 51, 82, 14, 0x50810080, 0},
        {1005, L"EDIT", L"", 48, 69, 82, 14, 0x50810080, 0},
        {1006, L"EDIT", L"", 48, 87, 82, 14, 0x508100A0, 0},
        {65535, L"BUTTON", L"软件设置：", 5, 17, 131, 108, 0x50000007, 0},
        {1007, L"BUTTON", L"自动连接", 12, 108, 48, 10, 0x50010003, 0},
        {1022, L"STATIC", L"Static", 8, 164, 281, 11, 0x5002010B, 0x30},
        {1010, L"EDIT", L"", 143, 19, 149, 138, 0x50010846, 0x20000},
    });
}

// Has no checks for version, weight, italic and charset, which a plain template does not store.
TEST(AboutDialogTemplate, IsThePlainTemplateWithItsSevenControls)
{
    EXPECT_EQ(std::vector<WORD>{ChineseSimplified}, LanguagesOf(RT_DIALOG, MAKEINTRESOURCEA(IDD_ABOUT)));
    const DialogTemplate dialog = ParseDialog(ResourceBytes(RT_DIALOG, MAKEINTRESOURCEA(IDD_ABOUT)));
    ASSERT_FALSE(dialog.overrun);
    EXPECT_FALSE(dialog.extended);
    EXPECT_EQ(PopupBorderSetFontCentre, dialog.style);
    EXPECT_EQ(0u, dialog.exStyle);
    EXPECT_EQ(0, dialog.x);
    EXPECT_EQ(0, dialog.y);
    EXPECT_EQ(168, dialog.cx);
    EXPECT_EQ(160, dialog.cy);
    EXPECT_EQ(L"", dialog.menu);
    EXPECT_EQ(L"", dialog.className);
    EXPECT_EQ(L"", dialog.title);
    EXPECT_EQ(9, dialog.pointSize);
    EXPECT_EQ(L"宋体", dialog.face);
    ExpectItems(dialog.items, {
        {2001, L"BUTTON", L"确定", 58, 131, 50, 14, 0x5000000B, 0},
        {65535, L"STATIC", L"MAINICON", 14, 28, 20, 20, 0x50000003, 0},
        {2003, L"STATIC", L"", 42, 29, 110, 8, 0x50020000, 0},
        {2004, L"STATIC", L"", 42, 41, 110, 8, 0x50020002, 0},
        {2005, L"STATIC", L"", 14, 55, 140, 70, 0x50001001, 0},
        {65535, L"STATIC", L"", 7, 22, 154, 131, 0x50000012, 0},
        {2002, L"STATIC", L" 关 ", 150, 3, 16, 7, 0x5002010B, 0},
    });
}

TEST(ProgramIcon, IsOne32By32ImageOf256Colours)
{
    EXPECT_EQ(std::vector<WORD>{ChineseSimplified}, LanguagesOf(RT_GROUP_ICON, IDI_MAIN));
    const std::string group = ResourceBytes(RT_GROUP_ICON, IDI_MAIN);
    // GRPICONDIR (reserved, type 1, count) and one 14-byte GRPICONDIRENTRY.
    ASSERT_EQ(6u + 14u, group.size());
    TemplateReader r = {group, 0, false};
    // The sizes add up to 6 + 14 = 20 bytes, the group size asserted above, so no read overruns.
    // The colour count is 0 because 256 does not fit into its one byte.
    const struct {
        const char *field;
        size_t bytes;
        unsigned expected;
    } fields[] = {
        {"reserved", 2, 0}, {"type", 2, 1}, {"count", 2, 1},
        {"width", 1, 32}, {"height", 1, 32}, {"colour count", 1, 0}, {"reserved", 1, 0},
        {"planes", 2, 1}, {"bits per pixel", 2, 8}, {"bytes", 4, 2216}, {"icon id", 2, 1},
    };
    for (const auto &f : fields)
        EXPECT_EQ(f.expected, ReadBytes(r, f.bytes)) << f.field;
    // 40 bytes of header, 256 * 4 = 1024 of palette, 32 * 32 = 1024 of pixels and 32 * 4 = 128 of
    // mask make 2216.
    EXPECT_EQ(2216u, ResourceBytes(RT_ICON, MAKEINTRESOURCEA(1)).size());
    EXPECT_NE(nullptr, LoadIconA(GetModuleHandleA(NULL), IDI_MAIN));
}

// The project's version (CMakeLists.txt), as the build gives it: the block's numbers come from it.
const WORD ProjectVersion[4] = {PROJECT_VERSION_MAJOR, PROJECT_VERSION_MINOR, PROJECT_VERSION_PATCH,
                                PROJECT_VERSION_TWEAK};

// "1,0": the block's version strings name the major and minor numbers.
std::string MajorMinor(const char *separator)
{
    return std::to_string(ProjectVersion[0]) + separator + std::to_string(ProjectVersion[1]);
}

TEST(VersionBlock, HoldsTheNumbersStringsAndTranslation)
{
    EXPECT_EQ(std::vector<WORD>{ChineseSimplified}, LanguagesOf(RT_VERSION, MAKEINTRESOURCEA(VS_VERSION_INFO)));
    char path[MAX_PATH];
    ASSERT_NE(0u, GetModuleFileNameA(NULL, path, sizeof path));
    DWORD unused = 0;
    DWORD size = GetFileVersionInfoSizeA(path, &unused);
    ASSERT_NE(0u, size);
    // The pointers VerQueryValueA gives below point into this buffer, so it must stay alive and
    // unchanged until the last check.
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, block.data()));

    VS_FIXEDFILEINFO *fixed = NULL;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", (void **)&fixed, &length));
    ASSERT_EQ(sizeof *fixed, length);
    // MAKELONG takes the low word first, hence minor before major: version 1.2 gives 0x00010002.
    const struct {
        const char *field;
        DWORD actual, expected;
    } numbers[] = {
        {"signature", fixed->dwSignature, 0xFEEF04BD},
        {"file version, high", fixed->dwFileVersionMS, MAKELONG(ProjectVersion[1], ProjectVersion[0])},
        {"file version, low", fixed->dwFileVersionLS, MAKELONG(ProjectVersion[3], ProjectVersion[2])},
        {"product version, high", fixed->dwProductVersionMS, MAKELONG(ProjectVersion[1], ProjectVersion[0])},
        {"product version, low", fixed->dwProductVersionLS, MAKELONG(ProjectVersion[3], ProjectVersion[2])},
        {"flags mask", fixed->dwFileFlagsMask, 0x3F},
        {"flags", fixed->dwFileFlags, VS_FF_PRIVATEBUILD},
        {"operating system", fixed->dwFileOS, 0x40004},
        {"type", fixed->dwFileType, VFT_APP},
        {"subtype", fixed->dwFileSubtype, 0},
        {"date, high", fixed->dwFileDateMS, 0},
        {"date, low", fixed->dwFileDateLS, 0},
    };
    for (const auto &n : numbers)
        EXPECT_EQ(n.expected, n.actual) << n.field;

    const std::string versionText = MajorMinor(",");
    const std::string privateBuild = "Corvessa v" + MajorMinor(".") + " bata";
    const struct {
        const char *key, *value;   // GBK, as VerQueryValueA gives them in code page 936
    } strings[] = {
        {"Comments", "CorvessaSSH连接器!"},
        {"CompanyName", "Corvessa"},
        {"FileDescription", "CorvessaSSH连接器"},
        {"FileVersion", versionText.c_str()},
        {"InternalName", "Corvessa.exe"},
        {"LegalCopyright", NULL},   // any non-empty text
        {"LegalTrademarks", ""},
        {"OriginalFilename", ""},
        {"PrivateBuild", privateBuild.c_str()},
        {"ProductName", "CorvessaSSH连接器"},
        {"ProductVersion", versionText.c_str()},
        {"SpecialBuild", ""},
    };
    for (const auto &s : strings) {
        // The table name joins language 0804 and code page 04b0, the same pair the translation
        // entry must hold below.
        std::string query = std::string("\\StringFileInfo\\080404b0\\") + s.key;
        char *value = NULL;
        UINT valueLength = 0;
        // Tells a missing string from an empty one, and goes on so that one run reports all of
        // them.
        if (!VerQueryValueA(block.data(), query.c_str(), (void **)&value, &valueLength)) {
            ADD_FAILURE() << s.key << " is missing";
            continue;
        }
        // With length zero the pointer is not read, and the value counts as empty text.
        std::string text = valueLength ? std::string(value) : std::string();
        if (s.value)
            EXPECT_EQ(s.value, text) << s.key;
        else
            EXPECT_NE("", text) << s.key;
    }

    WORD *translation = NULL;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", (void **)&translation,
                               &length));
    // Two WORDs, language then code page; checked before both are read.
    ASSERT_EQ(4u, length);
    EXPECT_EQ(0x0804, translation[0]);
    EXPECT_EQ(0x04B0, translation[1]);
}

// Only the execution level: DPI awareness, Common Controls 6 or a code page of its own would
// change how the program paints and reads its texts.
TEST(Manifest, AsksForTheCallersRightsAndNothingElse)
{
    EXPECT_EQ(std::vector<WORD>{ChineseSimplified},
              LanguagesOf(RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID));
    const std::string manifest = ResourceBytes(RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID);
    ASSERT_NE("", manifest);
    // An exact text search: other spacing or another attribute order in the manifest would fail as
    // well.
    EXPECT_NE(std::string::npos,
              manifest.find("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"));
    // Plain, case-sensitive substrings, so these words must not appear in a manifest comment
    // either.
    for (const char *leftOut : {"dpiAware", "dpiAwareness", "Common-Controls", "dependency",
                                "activeCodePage"})
        EXPECT_EQ(std::string::npos, manifest.find(leftOut)) << leftOut;

    // The system reads it the same way: an activation context made from the resource runs as
    // the invoker, without UI access, and holds the program's own assembly only.
    ACTCTXA request = {};
    request.cbSize = sizeof request;
    // The flags say which fields are filled in; without them the resource name and the module
    // would be ignored.
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID | ACTCTX_FLAG_HMODULE_VALID;
    request.lpResourceName = CREATEPROCESS_MANIFEST_RESOURCE_ID;
    request.hModule = GetModuleHandleA(NULL);
    HANDLE context = CreateActCtxA(&request);
    // CreateActCtxA reports failure with INVALID_HANDLE_VALUE, not NULL. From here on the checks
    // are EXPECT, since an ASSERT would leave the test without releasing the context.
    ASSERT_NE(INVALID_HANDLE_VALUE, context) << "error " << GetLastError();
    // QueryActCtxW takes no texts; it has no ANSI form.
    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION runLevel = {};
    EXPECT_TRUE(QueryActCtxW(0, context, NULL, RunlevelInformationInActivationContext, &runLevel,
                             sizeof runLevel, NULL));
    EXPECT_EQ(ACTCTX_RUN_LEVEL_AS_INVOKER, runLevel.RunLevel);
    EXPECT_EQ(0u, runLevel.UiAccess);
    // The union gives the structure room for the texts behind it while keeping its alignment; a
    // buffer of the bare structure's size would be too small. It starts zeroed, so a failed query
    // also fails the count.
    union {
        ACTIVATION_CONTEXT_DETAILED_INFORMATION info;
        char bytes[4096];   // the paths follow the fixed part
    } detailed = {};
    EXPECT_TRUE(QueryActCtxW(0, context, NULL, ActivationContextDetailedInformation, &detailed,
                             sizeof detailed, NULL));
    // A dependency, such as one on Common Controls, would raise the count above one.
    EXPECT_EQ(1u, detailed.info.ulAssemblyCount);
    ReleaseActCtx(context);
}

} // namespace
