// The Windows installer as an administrator and a user meet it: a silent install and its options,
// a second install over the first, what it refuses, the running program, the uninstaller, and the
// settings page; and as a deployment tool meets it: folders holding other files, a copied
// uninstaller, a move to another folder, locked files, the log and the exit codes.
#include "tests/e2e/Harness.h"

#include "resources/ResourceIds.h"

#include <stdio.h>
#include <string.h>

namespace {

// Windows paths, set by the build.
const char SetupExe[] = SETUP_EXE;
const char BuiltExe[] = BUILT_CORVESSA_EXE;
const char ProgramIcon[] = MAIN_ICO;

const char UninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Corvessa";
const char SettingsKey[] = "SOFTWARE\\Corvessa";
const char ShortcutName[] = "CorvessaSSH连接器.lnk";
const char SetupCaption[] = "CorvessaSSH连接器 1.0.0.1 安装";
const char DialogClass[] = "#32770";

// How long one run of the installer may take under Wine.
const DWORD SetupTimeoutMs = 60000;

// ---- Where the installer puts things

std::string Environment(const char *name)
{
    char value[MAX_PATH] = "";
    GetEnvironmentVariableA(name, value, sizeof value);
    return value;
}

// The 32-bit Program Files folder: this driver is 32-bit, as the installer is.
std::string InstallDir()
{
    return Environment("ProgramFiles") + "\\Corvessa";
}

std::string InstalledExe()
{
    return InstallDir() + "\\Corvessa.exe";
}

std::string StartMenuShortcut()
{
    return Environment("ProgramData") + "\\Microsoft\\Windows\\Start Menu\\Programs\\" + ShortcutName;
}

std::string DesktopShortcut()
{
    return Environment("PUBLIC") + "\\Desktop\\" + ShortcutName;
}

bool Exists(const std::string &path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string FileBytes(const std::string &path)
{
    std::string bytes;
    FILE *file = fopen(path.c_str(), "rb");
    if (!file)
        return bytes;
    char block[4096];
    for (size_t got; (got = fread(block, 1, sizeof block, file)) > 0;)
        bytes.append(block, got);
    fclose(file);
    return bytes;
}

bool WriteBytes(const std::string &path, const std::string &bytes)
{
    FILE *file = fopen(path.c_str(), "wb");
    bool written = file && fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file)
        fclose(file);
    return written;
}

// Removes a folder a test made, with all it holds.
void RemoveTree(const std::string &folder)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            std::string path = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileA(path.c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

// Folders of the tests' own, outside Program Files.
const char DataDir[] = "C:\\data";             // a user's folder, holding files of others
const char CopyPlace[] = "C:\\copyplace";      // the zip's files and a copied uninstaller
const char SecondDir[] = "C:\\second place";   // an install moved to another folder
const char SpacedDir[] = "C:\\Corvessa dir";   // a folder given unquoted after /D=
const char LogPath[] = "C:\\corvessa-test.log";
const char *const TestFolders[] = {DataDir, CopyPlace, SecondDir, SpacedDir};

// Marks the installed program's file, so that a test can tell whether it was written again.
// Bytes after a PE image's sections are never loaded: the program still runs.
const char StaleMark[] = "stale copy";
bool MarkInstalledExe()
{
    FILE *file = fopen(InstalledExe().c_str(), "ab");
    bool written = file && fwrite(StaleMark, 1, sizeof StaleMark, file) == sizeof StaleMark;
    if (file)
        fclose(file);
    return written;
}

bool InstalledExeIsBuiltOne()
{
    std::string built = FileBytes(BuiltExe);
    return !built.empty() && FileBytes(InstalledExe()) == built;
}

// ---- The registry, in the 32-bit view the program reads, or the 64-bit one

struct RegistryValue {
    bool found = false;
    DWORD type = REG_NONE;
    std::string bytes;   // a string's text without its terminating zero, else the raw data
};

RegistryValue ReadValue(const char *keyPath, const char *name, REGSAM view = KEY_WOW64_32KEY)
{
    RegistryValue value;
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_QUERY_VALUE | view, &key) != ERROR_SUCCESS)
        return value;
    char data[1024];
    DWORD size = sizeof data;
    value.found = RegQueryValueExA(key, name, NULL, &value.type, (BYTE *)data, &size) == ERROR_SUCCESS;
    RegCloseKey(key);
    if (value.found)
        value.bytes.assign(data, value.type == REG_SZ && size > 0 ? size - 1 : size);
    return value;
}

bool KeyExists(const char *keyPath, REGSAM view = KEY_WOW64_32KEY)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_QUERY_VALUE | view, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

DWORD ReadDword(const char *keyPath, const char *name)
{
    RegistryValue value = ReadValue(keyPath, name);
    DWORD number = 0xFFFFFFFF;
    if (value.type == REG_DWORD && value.bytes.size() == sizeof number)
        memcpy(&number, value.bytes.data(), sizeof number);
    return number;
}

// Files Windows deletes or renames at the next restart: PendingFileRenameOperations, raw.
const char SessionManagerKey[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";
const char PendingRenamesValue[] = "PendingFileRenameOperations";

std::wstring PendingRenamesRaw()
{
    std::wstring raw;
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, SessionManagerKey, 0, KEY_QUERY_VALUE, &key)
        != ERROR_SUCCESS)
        return raw;
    DWORD size = 0;
    if (RegQueryValueExW(key, L"PendingFileRenameOperations", NULL, NULL, NULL, &size)
            == ERROR_SUCCESS && size > 0) {
        raw.resize(size / sizeof(wchar_t));
        RegQueryValueExW(key, L"PendingFileRenameOperations", NULL, NULL, (BYTE *)&raw[0], &size);
    }
    RegCloseKey(key);
    return raw;
}

void RestorePendingRenames(const std::wstring &raw)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, SessionManagerKey, 0, KEY_SET_VALUE, &key)
        != ERROR_SUCCESS)
        return;
    if (raw.empty())
        RegDeleteValueA(key, PendingRenamesValue);
    else
        RegSetValueExW(key, L"PendingFileRenameOperations", 0, REG_MULTI_SZ, (const BYTE *)raw.data(),
                       raw.size() * sizeof(wchar_t));
    RegCloseKey(key);
}

std::string Narrow(const std::wstring &wide)
{
    std::string gbk(wide.size() * 2 + 1, '\0');
    int length = WideCharToMultiByte(936, 0, wide.c_str(), -1, &gbk[0], gbk.size(), NULL, NULL);
    gbk.resize(length > 0 ? length - 1 : 0);
    return gbk;
}

// The files of PendingFileRenameOperations that were not in it before: each one's path.
std::vector<std::string> NewPendingRenames(const std::wstring &before)
{
    std::vector<std::string> added;
    std::wstring raw = PendingRenamesRaw();
    // Pairs of a file and its new name, empty for a deletion; each ends with a zero.
    std::vector<std::wstring> strings;
    for (size_t at = 0; at < raw.size();) {
        size_t end = raw.find(L'\0', at);
        if (end == std::wstring::npos)
            end = raw.size();
        strings.push_back(raw.substr(at, end - at));
        at = end + 1;
    }
    for (size_t i = 0; i + 1 < strings.size(); i += 2)
        if (!strings[i].empty() && before.find(strings[i] + L'\0') == std::wstring::npos)
            added.push_back(Narrow(strings[i]));
    return added;
}

// The five settings as stored: each value's text, or "(none)" when absent or not a string.
std::vector<std::string> StoredSettings()
{
    std::vector<std::string> stored;
    for (const char *name : {"Server", "Port", "Username", "Password", "Auto"}) {
        RegistryValue value = ReadValue(SettingsKey, name);
        stored.push_back(value.found && value.type == REG_SZ ? value.bytes : "(none)");
    }
    return stored;
}

// ---- Running the installer and the uninstaller

std::wstring Wide(const std::string &gbk)
{
    std::wstring wide(gbk.size() + 1, L'\0');
    int length = MultiByteToWideChar(936, 0, gbk.c_str(), -1, &wide[0], wide.size());
    wide.resize(length > 0 ? length - 1 : 0);
    return wide;
}

bool Launch(const std::wstring &commandLine, PROCESS_INFORMATION &started)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    std::wstring line = commandLine;   // CreateProcessW may write into it
    if (!CreateProcessW(NULL, &line[0], NULL, NULL, FALSE, 0, NULL, NULL, &startup, &started)) {
        fprintf(stderr, "cannot start %ls: error %lu\n", commandLine.c_str(), GetLastError());
        return false;
    }
    CloseHandle(started.hThread);
    return true;
}

// Runs the command line to its end; answers its exit code, or -1.
long RunLine(const std::wstring &commandLine)
{
    PROCESS_INFORMATION started = {};
    if (commandLine.empty() || !Launch(commandLine, started))
        return -1;
    DWORD exitCode = STILL_ACTIVE;
    bool ended = WaitForHandle(started.hProcess, SetupTimeoutMs)
                 && GetExitCodeProcess(started.hProcess, &exitCode);
    if (!ended)
        TerminateProcess(started.hProcess, 1);
    CloseHandle(started.hProcess);
    return ended ? (long)exitCode : -1;
}

// Runs the program with these arguments to its end; answers its exit code, or -1.
long RunToEnd(const std::wstring &exe, const std::wstring &arguments)
{
    return RunLine(L"\"" + exe + L"\" " + arguments);
}

long RunSetup(const std::wstring &arguments)
{
    return RunToEnd(Wide(SetupExe), arguments);
}

long RunSetup(const std::string &gbkArguments)
{
    return RunSetup(Wide(gbkArguments));
}

std::wstring Uninstaller()
{
    return Wide(InstallDir() + "\\uninstall.exe");
}

// The uninstaller with _?=, as an administrator used to NSIS uninstallers runs it, so that it
// works in place and waits (this one always does).
long RunUninstallerInPlace(const std::string &arguments)
{
    return RunToEnd(Uninstaller(), Wide(arguments + " _?=" + InstallDir()));
}

// The uninstaller as Programs and Features and a deployment tool run it: to its end, its exit code.
long RunUninstaller(const std::string &arguments)
{
    return RunToEnd(Uninstaller(), Wide(arguments));
}

// The command the uninstall entry's QuietUninstallString holds, run to its end.
long RunQuietUninstallString()
{
    return RunLine(Wide(ReadValue(UninstallKey, "QuietUninstallString").bytes));
}

// The log of /LOG=: UTF-16 with a byte order mark, as GBK text.
std::string LogText()
{
    std::string bytes = FileBytes(LogPath);
    if (bytes.size() < 2 || bytes.compare(0, 2, "\xFF\xFE") != 0)
        return "(no UTF-16 log)";
    return Narrow(std::wstring((const wchar_t *)(bytes.data() + 2), (bytes.size() - 2) / 2));
}

bool Contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

void RemoveInstallation()
{
    for (const char *folder : TestFolders)
        RemoveTree(folder);
    DeleteFileA(LogPath);
    // The installed files, and the user's file a test puts beside them.
    for (const char *name : {"Corvessa.exe", "README.txt", "uninstall.exe", "notes.txt"})
        DeleteFileA((InstallDir() + "\\" + name).c_str());
    RemoveDirectoryA(InstallDir().c_str());
    DeleteFileA(StartMenuShortcut().c_str());
    DeleteFileA(DesktopShortcut().c_str());
    RegDeleteKeyExA(HKEY_LOCAL_MACHINE, UninstallKey, KEY_WOW64_32KEY, 0);
    // The settings of the 32-bit view go with the fixture; none may be in the other view.
    RegDeleteKeyExA(HKEY_LOCAL_MACHINE, SettingsKey, KEY_WOW64_64KEY, 0);
}

// ---- The installer's windows

// The installer's visible dialog windows: its wizard and any message box over it.
std::vector<HWND> SetupDialogs(DWORD processId)
{
    return FindTopLevelWindows(processId, DialogClass, nullptr, true);
}

// The wizard's title starts with the caption; pages add their own words after it.
HWND FindWizard(DWORD processId)
{
    for (HWND window : SetupDialogs(processId))
        if (TitleOf(window).compare(0, strlen(SetupCaption), SetupCaption) == 0)
            return window;
    return NULL;
}

// A message box of the installer: a visible dialog of it that is not the wizard.
HWND FindSetupMessageBox(DWORD processId, HWND wizard)
{
    for (HWND window : SetupDialogs(processId))
        if (window != wizard && GetWindow(window, GW_OWNER) == wizard)
            return window;
    return NULL;
}

struct ChildSearch {
    const char *className;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectVisibleChild(HWND child, LPARAM lParam)
{
    ChildSearch &search = *(ChildSearch *)lParam;
    char className[64] = "";
    GetClassNameA(child, className, sizeof className);
    if (_stricmp(className, search.className) == 0 && IsWindowVisible(child))
        search.found.push_back(child);
    return TRUE;
}

// The window's visible descendants of that class, in the order they were made.
std::vector<HWND> Descendants(HWND window, const char *className)
{
    ChildSearch search = {className, {}};
    EnumChildWindows(window, CollectVisibleChild, (LPARAM)&search);
    return search.found;
}

// The controls of the settings page, once the wizard shows it.
struct SettingsPage {
    std::vector<HWND> fields;   // server, port, user name, password
    HWND autoBox = NULL;
};

bool FindSettingsPage(HWND wizard, SettingsPage &page)
{
    std::vector<HWND> edits = Descendants(wizard, "Edit");
    if (edits.size() != 4 || !(GetWindowLongA(edits[3], GWL_STYLE) & ES_PASSWORD))
        return false;
    page.fields = edits;
    page.autoBox = NULL;
    for (HWND button : Descendants(wizard, "Button")) {
        LONG type = GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK;
        if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX)
            page.autoBox = button;
    }
    return page.autoBox != NULL;
}

// Presses one of the wizard's buttons (IDOK is "下一步", IDCANCEL "取消") as a click would, posted
// so that a box the installer opens in answer never holds up the driver.
bool PressWizardButton(HWND wizard, int id)
{
    return PostMessageA(wizard, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                        (LPARAM)GetDlgItem(wizard, id));
}

// The page the wizard shows: its one dialog child.
HWND CurrentPage(HWND wizard)
{
    std::vector<HWND> pages = Descendants(wizard, DialogClass);
    return pages.empty() ? NULL : pages[0];
}

// Goes on page by page from the wizard's current one until the page is there.
bool GoToPage(HWND wizard, const std::function<bool()> &isThePage)
{
    for (int pages = 0; pages < 4; ++pages) {
        HWND shown = NULL;
        if (!WaitUntil([&] { return (shown = CurrentPage(wizard)) != NULL; }))
            return false;
        // A page makes its controls before it takes input.
        if (WaitUntil(isThePage, 300))
            return true;
        if (!PressWizardButton(wizard, IDOK)
            || !WaitUntil([&] { return CurrentPage(wizard) != shown; }))
            return false;
    }
    return false;
}

// Starts the installer with its wizard and goes on to the page.
bool OpenWizardPage(PROCESS_INFORMATION &setup, HWND &wizard,
                    const std::function<bool()> &isThePage)
{
    return Launch(L"\"" + Wide(SetupExe) + L"\"", setup)
           && WaitUntil([&] { return (wizard = FindWizard(setup.dwProcessId)) != NULL; })
           && GoToPage(wizard, isThePage);
}

// Starts the installer with its wizard and goes on page by page to the settings page.
bool OpenSettingsPage(PROCESS_INFORMATION &setup, HWND &wizard, SettingsPage &page)
{
    return OpenWizardPage(setup, wizard, [&] { return FindSettingsPage(wizard, page); });
}

// From the settings page on: 下一步 installs, then the finish page's 完成 (IDOK again) ends the
// installer. Answers its exit code, or -1.
long FinishWizard(const PROCESS_INFORMATION &setup, HWND wizard)
{
    if (!PressWizardButton(wizard, IDOK)
        || !WaitUntil([&] { return KeyExists(UninstallKey); }, SetupTimeoutMs)
        || !WaitUntil([&] { return Descendants(wizard, "Edit").empty(); })
        || !WaitUntil([&] {
               PressWizardButton(wizard, IDOK);
               return WaitForSingleObject(setup.hProcess, 200) == WAIT_OBJECT_0;
           }, SetupTimeoutMs))
        return -1;
    DWORD exitCode = 1;
    GetExitCodeProcess(setup.hProcess, &exitCode);
    return exitCode;
}

// ---- The fixture: no settings, no installation, before and after

class Installer : public CorvessaTest {
protected:
    void SetUp() override
    {
        CorvessaTest::SetUp();
        RemoveInstallation();
        ASSERT_FALSE(Exists(InstallDir())) << "a test before left files in " << InstallDir();
    }

    void TearDown() override
    {
        if (setup.hProcess) {
            TerminateProcess(setup.hProcess, 1);
            WaitForHandle(setup.hProcess);
            CloseHandle(setup.hProcess);
        }
        CorvessaTest::TearDown();
        RemoveInstallation();
    }

    PROCESS_INFORMATION setup = {};   // an installer the test runs with its wizard
};

// The setup file as Explorer shows it: the program's icon and a version block of its own.
// Explorer reads the strings of the block's first translation: Simplified Chinese, here with
// the code page NSIS names for it.
std::string VersionString(const std::vector<char> &block, const char *name)
{
    WORD *translation = NULL;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", (void **)&translation,
                        &length) || length < 4 || translation[0] != 0x0804)
        return "(no Simplified Chinese translation)";
    char path[64];
    sprintf(path, "\\StringFileInfo\\%04x%04x\\%s", translation[0], translation[1], name);
    char *text = NULL;
    if (!VerQueryValueA(block.data(), path, (void **)&text, &length) || !text)
        return "(none)";
    return text;
}

BOOL CALLBACK CollectIconImage(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR lParam)
{
    HRSRC found = FindResourceA(module, name, type);
    const char *bytes = found ? (const char *)LockResource(LoadResource(module, found)) : NULL;
    if (bytes)
        ((std::vector<std::string> *)lParam)->emplace_back(bytes, SizeofResource(module, found));
    return TRUE;
}

TEST(Setup, CarriesTheProgramsIconAndAVersionBlock)
{
    DWORD unused = 0;
    std::vector<char> block(GetFileVersionInfoSizeA(SetupExe, &unused));
    ASSERT_FALSE(block.empty());
    ASSERT_TRUE(GetFileVersionInfoA(SetupExe, 0, block.size(), block.data()));
    VS_FIXEDFILEINFO *fixed = NULL;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", (void **)&fixed, &length));
    EXPECT_EQ(0x00010000u, fixed->dwFileVersionMS);
    EXPECT_EQ(0x00000001u, fixed->dwFileVersionLS);
    EXPECT_EQ(0x00010000u, fixed->dwProductVersionMS);
    EXPECT_EQ(0x00000001u, fixed->dwProductVersionLS);
    EXPECT_EQ("CorvessaSSH连接器", VersionString(block, "ProductName"));
    EXPECT_EQ("1.0.0.1", VersionString(block, "ProductVersion"));
    EXPECT_EQ("1.0.0.1", VersionString(block, "FileVersion"));
    EXPECT_EQ("Corvessa", VersionString(block, "CompanyName"));
    EXPECT_EQ("CorvessaSSH连接器 安装程序", VersionString(block, "FileDescription"));
    EXPECT_NE(std::string::npos, VersionString(block, "LegalCopyright").find("Corvessa"));

    // The icon file's one image is among the setup's icon images, byte for byte.
    std::string icon = FileBytes(ProgramIcon);
    ASSERT_GE(icon.size(), 22u);
    DWORD imageSize, imageOffset;
    memcpy(&imageSize, icon.data() + 14, sizeof imageSize);
    memcpy(&imageOffset, icon.data() + 18, sizeof imageOffset);
    ASSERT_LE((size_t)imageOffset + imageSize, icon.size());
    HMODULE setup = LoadLibraryExA(SetupExe, NULL, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_TRUE(setup);
    std::vector<std::string> images;
    EnumResourceNamesA(setup, (LPCSTR)RT_ICON, CollectIconImage, (LONG_PTR)&images);
    FreeLibrary(setup);
    bool found = false;
    for (const std::string &image : images)
        found = found || image == icon.substr(imageOffset, imageSize);
    EXPECT_TRUE(found) << images.size() << " icon images, none the program's";
}

const char EveryOption[] = "/S /SERVER=ssh.例子.example /PORT=2222 /USERNAME=张三 /AUTO=1";
const std::vector<std::string> EveryOptionSettings = {
    "ssh.例子.example", "2222", "张三", "p@ss 密码", "1"};

TEST_F(Installer, SilentInstallWithEveryOptionInstallsAndTheProgramShowsTheSettings)
{
    // The password is no option: set beforehand, it stays.
    ASSERT_TRUE(SeedSettings({{"Password", "p@ss 密码"}}));
    ASSERT_EQ(0, RunSetup(EveryOption));

    EXPECT_TRUE(InstalledExeIsBuiltOne());
    EXPECT_TRUE(Exists(InstallDir() + "\\uninstall.exe"));
    // The README for Notepad: UTF-8 with a byte order mark, CR LF line ends only.
    std::string readme = FileBytes(InstallDir() + "\\README.txt");
    EXPECT_EQ(0u, readme.find("\xEF\xBB\xBF"));
    EXPECT_NE(std::string::npos, readme.find("\r\n"));
    for (size_t at = readme.find('\n'); at != std::string::npos; at = readme.find('\n', at + 1))
        ASSERT_EQ('\r', readme[at - 1]) << "a bare line feed at byte " << at;
    EXPECT_TRUE(Exists(StartMenuShortcut()));
    EXPECT_FALSE(Exists(DesktopShortcut())) << "the desktop shortcut is offered, off by default";

    // Programs and Features.
    EXPECT_EQ("CorvessaSSH连接器", ReadValue(UninstallKey, "DisplayName").bytes);
    EXPECT_EQ("1.0.0.1", ReadValue(UninstallKey, "DisplayVersion").bytes);
    EXPECT_EQ("Corvessa", ReadValue(UninstallKey, "Publisher").bytes);
    EXPECT_EQ(InstalledExe() + ",0", ReadValue(UninstallKey, "DisplayIcon").bytes);
    EXPECT_EQ(InstallDir(), ReadValue(UninstallKey, "InstallLocation").bytes);
    std::string uninstaller = "\"" + InstallDir() + "\\uninstall.exe\"";
    EXPECT_EQ(uninstaller, ReadValue(UninstallKey, "UninstallString").bytes);
    EXPECT_EQ(uninstaller + " /S", ReadValue(UninstallKey, "QuietUninstallString").bytes);
    EXPECT_EQ(1u, ReadDword(UninstallKey, "NoModify"));
    EXPECT_EQ(1u, ReadDword(UninstallKey, "NoRepair"));
    DWORD sizeKiB = ReadDword(UninstallKey, "EstimatedSize");
    EXPECT_GE(sizeKiB, FileBytes(BuiltExe).size() / 1024);
    EXPECT_LT(sizeKiB, 1024u);

    // The settings, as strings in the 32-bit view, where the program looks; none in the other.
    EXPECT_EQ(EveryOptionSettings, StoredSettings());
    for (const char *name : {"Server", "Port", "Username", "Auto"})
        EXPECT_EQ((DWORD)REG_SZ, ReadValue(SettingsKey, name).type) << name;
    EXPECT_FALSE(KeyExists(SettingsKey, KEY_WOW64_64KEY));

    ASSERT_TRUE(StartProgram(program, InstalledExe().c_str()));
    EXPECT_EQ("ssh.例子.example", ControlText(program.window, IDC_MAIN_SERVER));
    EXPECT_EQ("2222", ControlText(program.window, IDC_MAIN_PORT));
    EXPECT_EQ("张三", ControlText(program.window, IDC_MAIN_USERNAME));
    EXPECT_EQ("p@ss 密码", ControlText(program.window, IDC_MAIN_PASSWORD));
    EXPECT_TRUE(IsChecked(program.window, IDC_MAIN_AUTO));
}

TEST_F(Installer, SecondSilentInstallReplacesTheProgramAndKeepsWhatNoOptionNames)
{
    ASSERT_TRUE(SeedSettings({{"Password", "p@ss 密码"}}));
    ASSERT_EQ(0, RunSetup(EveryOption));
    ASSERT_TRUE(MarkInstalledExe());

    ASSERT_EQ(0, RunSetup(std::string("/S /PORT=22")));
    EXPECT_TRUE(InstalledExeIsBuiltOne());
    std::vector<std::string> expected = EveryOptionSettings;
    expected[1] = "22";
    EXPECT_EQ(expected, StoredSettings());
}

// Each option is taken only as the program could show it; a refused one changes nothing.
TEST_F(Installer, TakesAnOptionOnlyWhenTheProgramCanShowIt)
{
    std::string chinese127;   // 254 bytes in code page 936
    for (int i = 0; i < 127; ++i)
        chinese127 += "中";
    const struct {
        const char *label;
        std::wstring option;
        int setting;            // its place in StoredSettings()
        bool taken;
        std::string storedAs;
    } cases[] = {
        {"port 0", L"/PORT=0", 1, false, ""},
        {"port 65536", L"/PORT=65536", 1, false, ""},
        {"port 22a", L"/PORT=22a", 1, false, ""},
        {"port 022", L"/PORT=022", 1, false, ""},
        {"port 65535", L"/PORT=65535", 1, true, "65535"},
        {"empty port", L"/PORT=", 1, true, ""},
        {"server of 256 bytes", Wide("/SERVER=" + chinese127 + "中"), 0, false, ""},
        {"server of 255 bytes, quoted", Wide("\"/SERVER=" + chinese127 + "a\""), 0, true,
         chinese127 + "a"},
        {"user name not in GBK", L"/USERNAME=\U0001F600", 2, false, ""},
        {"auto 2", L"/AUTO=2", 4, false, ""},
        {"auto 0", L"/AUTO=0", 4, true, "0"},
    };
    ASSERT_EQ(0, RunSetup(std::string("/S /SERVER=ssh.example /PORT=22 /USERNAME=demo /AUTO=1")));
    ASSERT_TRUE(MarkInstalledExe());

    for (const auto &each : cases) {
        std::vector<std::string> expected = StoredSettings();
        if (each.taken)
            expected[each.setting] = each.storedAs;
        EXPECT_EQ(each.taken ? 0 : 87, RunSetup(L"/S " + each.option)) << each.label;
        EXPECT_EQ(expected, StoredSettings()) << each.label;
        EXPECT_EQ(each.taken, InstalledExeIsBuiltOne()) << each.label << ": the program's file";
        if (each.taken) {
            ASSERT_TRUE(MarkInstalledExe());
        }
    }
}

TEST_F(Installer, NeitherInstallerNorUninstallerTouchesARunningProgram)
{
    ASSERT_EQ(0, RunSetup(EveryOption));
    ASSERT_TRUE(MarkInstalledExe());
    ASSERT_TRUE(StartProgram(program, InstalledExe().c_str()));
    // Hidden, it still runs and Windows still locks its file.
    ASSERT_TRUE(PostMessageA(program.window, WM_COMMAND, IDC_MAIN_HIDE, 0));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(program.window); }));

    EXPECT_EQ(1618, RunSetup(std::string("/S /PORT=2200")));
    EXPECT_FALSE(InstalledExeIsBuiltOne()) << "the program's file was written again";
    EXPECT_EQ(EveryOptionSettings[1], StoredSettings()[1]);

    EXPECT_EQ(1618, RunUninstallerInPlace("/S"));
    EXPECT_TRUE(Exists(InstalledExe()));
    EXPECT_TRUE(KeyExists(UninstallKey));
    // As a deployment tool runs it: the code comes back, and the uninstall waits for a retry.
    EXPECT_EQ(1618, RunQuietUninstallString());
    EXPECT_TRUE(Exists(InstalledExe()));
    EXPECT_TRUE(Exists(StartMenuShortcut()));
    EXPECT_TRUE(KeyExists(UninstallKey));

    EXPECT_TRUE(IsRunning(program));
    EXPECT_TRUE(Answers(program.window));
    EXPECT_FALSE(IsWindowVisible(program.window));
}

// An older installed version is replaced; a newer one stays unless a user says otherwise.
TEST_F(Installer, SilentInstallReplacesOnlyAnOlderVersion)
{
    const struct {
        const char *installed;
        long exitCode;
    } cases[] = {{"0.9.10.0", 0}, {"1.0.0.10", 1638}};
    for (const auto &each : cases) {
        ASSERT_EQ(0, RunSetup(EveryOption));
        ASSERT_TRUE(MarkInstalledExe());
        HKEY key;
        ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, UninstallKey, 0,
                                               KEY_SET_VALUE | KEY_WOW64_32KEY, &key));
        RegSetValueExA(key, "DisplayVersion", 0, REG_SZ, (const BYTE *)each.installed,
                       strlen(each.installed) + 1);
        RegCloseKey(key);

        EXPECT_EQ(each.exitCode, RunSetup(std::string("/S /PORT=2200"))) << each.installed;
        bool replaced = each.exitCode == 0;
        EXPECT_EQ(replaced, InstalledExeIsBuiltOne()) << each.installed;
        EXPECT_EQ(replaced ? "2200" : "2222", StoredSettings()[1]) << each.installed;
        EXPECT_EQ(replaced ? "1.0.0.1" : each.installed,
                  ReadValue(UninstallKey, "DisplayVersion").bytes);
    }
}

// The settings stay unless asked for: another program may read them.
TEST_F(Installer, UninstallRemovesEverythingButTheSettingsUnlessPurged)
{
    const struct {
        const char *arguments;
        bool settingsKept;
    } cases[] = {{"/S", true}, {"/S /PURGE", false}};
    for (const auto &each : cases) {
        ASSERT_TRUE(SeedSettings({{"Password", "p@ss 密码"}}));
        ASSERT_EQ(0, RunSetup(EveryOption));
        // The desktop shortcut a user could have chosen goes too.
        ASSERT_TRUE(CopyFileA(StartMenuShortcut().c_str(), DesktopShortcut().c_str(), FALSE));

        std::wstring pendingBefore = PendingRenamesRaw();
        // The process itself is waited for: all is gone when it ends.
        ASSERT_EQ(0, RunUninstaller(each.arguments)) << each.arguments;
        EXPECT_FALSE(Exists(InstallDir())) << each.arguments;
        // Only the uninstaller's own file may be left for the next restart, in the temporary folder.
        for (const std::string &path : NewPendingRenames(pendingBefore))
            EXPECT_EQ(0, _strnicmp(path.c_str(), ("\\??\\" + Environment("TEMP")).c_str(),
                                   Environment("TEMP").size() + 4)) << path;
        EXPECT_FALSE(Exists(StartMenuShortcut())) << each.arguments;
        EXPECT_FALSE(Exists(DesktopShortcut())) << each.arguments;
        EXPECT_FALSE(KeyExists(UninstallKey)) << each.arguments;
        if (each.settingsKept)
            EXPECT_EQ(EveryOptionSettings, StoredSettings()) << each.arguments;
        else
            EXPECT_FALSE(KeyExists(SettingsKey)) << each.arguments;
    }
}

const std::vector<Setting> PageSettings = {
    {"Server", "ssh.服务器.example.cn"}, {"Port", "2222"}, {"Username", "张三"},
    {"Password", "p@ss 密码"}, {"Auto", "1"},
};

TEST_F(Installer, SettingsPageShowsTheStoredValuesAndCancellingWritesNothing)
{
    ASSERT_TRUE(SeedSettings(PageSettings));
    HWND wizard = NULL;
    SettingsPage page;
    ASSERT_TRUE(OpenSettingsPage(setup, wizard, page));

    for (size_t field = 0; field < page.fields.size(); ++field)
        EXPECT_EQ(PageSettings[field].value, TextOf(page.fields[field])) << field;
    EXPECT_TRUE(GetWindowLongA(page.fields[3], GWL_STYLE) & ES_PASSWORD);
    DWORD_PTR state = 0;
    SendMessageTimeoutA(page.autoBox, BM_GETCHECK, 0, 0, SMTO_NORMAL, WaitTimeoutMs, &state);
    EXPECT_EQ((DWORD_PTR)BST_CHECKED, state);

    // A changed field, then 取消 and 是 in the box that asks.
    SendMessageTimeoutA(page.fields[0], WM_SETTEXT, 0, (LPARAM)"changed.example", SMTO_NORMAL,
                        WaitTimeoutMs, NULL);
    ASSERT_TRUE(PressWizardButton(wizard, IDCANCEL));
    HWND box = NULL;
    ASSERT_TRUE(WaitUntil([&] { return (box = FindSetupMessageBox(setup.dwProcessId, wizard)); }));
    PostMessageA(box, WM_COMMAND, IDYES, 0);
    ASSERT_TRUE(WaitForHandle(setup.hProcess, SetupTimeoutMs));
    DWORD exitCode = 0;
    GetExitCodeProcess(setup.hProcess, &exitCode);
    EXPECT_EQ(1602u, exitCode);

    std::vector<std::string> seeded;
    for (const Setting &setting : PageSettings)
        seeded.push_back(setting.value);
    EXPECT_EQ(seeded, StoredSettings());
    EXPECT_FALSE(Exists(InstallDir()));
    EXPECT_FALSE(KeyExists(UninstallKey));
}

TEST_F(Installer, SettingsPageRefusesABadPortThenWritesWhatItShows)
{
    ASSERT_TRUE(SeedSettings(PageSettings));
    HWND wizard = NULL;
    SettingsPage page;
    ASSERT_TRUE(OpenSettingsPage(setup, wizard, page));

    SendMessageTimeoutA(page.fields[1], WM_SETTEXT, 0, (LPARAM)"65536", SMTO_NORMAL, WaitTimeoutMs,
                        NULL);
    ASSERT_TRUE(PressWizardButton(wizard, IDOK));
    HWND box = NULL;
    ASSERT_TRUE(WaitUntil([&] { return (box = FindSetupMessageBox(setup.dwProcessId, wizard)); }));
    std::string reason = MessageBoxText(box);
    EXPECT_NE(std::string::npos, reason.find("端口")) << reason;
    EXPECT_NE(std::string::npos, reason.find("65535")) << reason;
    ASSERT_TRUE(CloseMessageBox(box));
    EXPECT_TRUE(FindSettingsPage(wizard, page)) << "the page stays";
    EXPECT_FALSE(Exists(InstallDir()));

    SendMessageTimeoutA(page.fields[1], WM_SETTEXT, 0, (LPARAM)"8022", SMTO_NORMAL, WaitTimeoutMs,
                        NULL);
    SendMessageTimeoutA(page.autoBox, BM_SETCHECK, BST_UNCHECKED, 0, SMTO_NORMAL, WaitTimeoutMs,
                        NULL);
    EXPECT_EQ(0, FinishWizard(setup, wizard));

    EXPECT_EQ((std::vector<std::string>{"ssh.服务器.example.cn", "8022", "张三", "p@ss 密码", "0"}),
              StoredSettings());
    EXPECT_TRUE(InstalledExeIsBuiltOne());
}


// ---- What a deployment tool meets

// The uninstaller's version block says what it is, and is the program's version.
TEST_F(Installer, UninstallersVersionBlockDescribesAnUninstaller)
{
    ASSERT_EQ(0, RunSetup(std::string("/S")));
    std::string uninstaller = InstallDir() + "\\uninstall.exe";
    DWORD unused = 0;
    std::vector<char> block(GetFileVersionInfoSizeA(uninstaller.c_str(), &unused));
    ASSERT_FALSE(block.empty());
    ASSERT_TRUE(GetFileVersionInfoA(uninstaller.c_str(), 0, block.size(), block.data()));
    EXPECT_EQ("CorvessaSSH连接器 卸载程序", VersionString(block, "FileDescription"));
    EXPECT_EQ("CorvessaSSH连接器", VersionString(block, "ProductName"));
    EXPECT_EQ("1.0.0.1", VersionString(block, "FileVersion"));
}

// The files of a user's folder and another program's, which no install may touch.
const std::vector<std::pair<std::string, std::string>> OthersFiles = {
    {"README.txt", "the user's own notes"},
    {"uninstall.exe", "MZ another program's uninstaller"},
    {"marker.txt", "marker"},
};

bool MakeFolderOfOthers(const std::string &folder)
{
    if (!CreateDirectoryA(folder.c_str(), NULL))
        return false;
    for (const auto &file : OthersFiles)
        if (!WriteBytes(folder + "\\" + file.first, file.second))
            return false;
    return true;
}

void ExpectOthersFilesIntact(const std::string &folder, const char *when)
{
    for (const auto &file : OthersFiles)
        EXPECT_EQ(file.second, FileBytes(folder + "\\" + file.first)) << file.first << " " << when;
}

TEST_F(Installer, SilentInstallIntoAFolderWithOtherFilesGoesIntoItsCorvessaFolder)
{
    ASSERT_TRUE(MakeFolderOfOthers(DataDir));
    ASSERT_EQ(0, RunSetup("/S /D=" + std::string(DataDir)));
    ExpectOthersFilesIntact(DataDir, "after the install");
    std::string inside = std::string(DataDir) + "\\Corvessa";
    EXPECT_EQ(FileBytes(BuiltExe), FileBytes(inside + "\\Corvessa.exe"));
    EXPECT_EQ(inside, ReadValue(UninstallKey, "InstallLocation").bytes);

    EXPECT_EQ(0, RunQuietUninstallString());
    ExpectOthersFilesIntact(DataDir, "after the uninstall");
    EXPECT_FALSE(Exists(inside));
    EXPECT_FALSE(KeyExists(UninstallKey));
}

// An install leaves the user's files in its folder alone, and counts only its own.
TEST_F(Installer, UninstallDeletesOnlyWhatTheInstallWroteAndTheSizeCountsOnlyThat)
{
    ASSERT_EQ(0, RunSetup(std::string("/S")));
    std::string notes = InstallDir() + "\\notes.txt";
    ASSERT_TRUE(WriteBytes(notes, std::string(3 * 1024 * 1024, 'n')));
    ASSERT_EQ(0, RunSetup(std::string("/S")));
    DWORD sizeKiB = ReadDword(UninstallKey, "EstimatedSize");
    EXPECT_GE(sizeKiB, FileBytes(BuiltExe).size() / 1024);
    EXPECT_LT(sizeKiB, 1024u);

    EXPECT_EQ(0, RunQuietUninstallString());
    EXPECT_EQ(3u * 1024 * 1024, FileBytes(notes).size());
    for (const char *name : {"Corvessa.exe", "README.txt", "uninstall.exe"})
        EXPECT_FALSE(Exists(InstallDir() + "\\" + name)) << name;
    EXPECT_FALSE(KeyExists(UninstallKey));
}

// The directory page takes a typed folder as the silent install does, and shows what it took.
TEST_F(Installer, DirectoryPageTakesTheCorvessaFolderInsideAFolderWithOtherFiles)
{
    ASSERT_TRUE(MakeFolderOfOthers(DataDir));
    HWND wizard = NULL;
    ASSERT_TRUE(OpenWizardPage(setup, wizard, [&] {
        return Descendants(wizard, "Edit").size() == 1 && GetDlgItem(CurrentPage(wizard), 1019);
    }));
    HWND folderField = GetDlgItem(CurrentPage(wizard), 1019);
    SendMessageTimeoutA(folderField, WM_SETTEXT, 0, (LPARAM)DataDir, SMTO_NORMAL, WaitTimeoutMs,
                        NULL);
    ASSERT_TRUE(PressWizardButton(wizard, IDOK));
    HWND box = NULL;
    ASSERT_TRUE(WaitUntil([&] { return (box = FindSetupMessageBox(setup.dwProcessId, wizard)); }));
    std::string inside = std::string(DataDir) + "\\Corvessa";
    EXPECT_TRUE(Contains(MessageBoxText(box), inside)) << MessageBoxText(box);
    ASSERT_TRUE(CloseMessageBox(box));
    EXPECT_EQ(inside, TextOf(folderField)) << "the page shows the folder taken";

    SettingsPage page;
    ASSERT_TRUE(GoToPage(wizard, [&] { return FindSettingsPage(wizard, page); }));
    EXPECT_EQ(0, FinishWizard(setup, wizard));
    ExpectOthersFilesIntact(DataDir, "after the install");
    EXPECT_EQ(FileBytes(BuiltExe), FileBytes(inside + "\\Corvessa.exe"));
    EXPECT_EQ(inside, ReadValue(UninstallKey, "InstallLocation").bytes);
}

// An uninstaller copied elsewhere is not the install's: it changes nothing there or here.
TEST_F(Installer, ACopiedUninstallerChangesNothing)
{
    ASSERT_EQ(0, RunSetup(EveryOption));
    ASSERT_TRUE(CreateDirectoryA(CopyPlace, NULL));
    std::string copied = std::string(CopyPlace) + "\\uninstall.exe";
    ASSERT_TRUE(CopyFileA(BuiltExe, (std::string(CopyPlace) + "\\Corvessa.exe").c_str(), FALSE));
    ASSERT_TRUE(WriteBytes(std::string(CopyPlace) + "\\README.txt", "the zip's README"));
    ASSERT_TRUE(CopyFileA((InstallDir() + "\\uninstall.exe").c_str(), copied.c_str(), FALSE));

    EXPECT_EQ(1605, RunToEnd(Wide(copied), L"/S"));
    EXPECT_EQ(FileBytes(BuiltExe), FileBytes(std::string(CopyPlace) + "\\Corvessa.exe"));
    EXPECT_EQ("the zip's README", FileBytes(std::string(CopyPlace) + "\\README.txt"));
    EXPECT_TRUE(Exists(copied));
    EXPECT_TRUE(InstalledExeIsBuiltOne());
    EXPECT_TRUE(Exists(StartMenuShortcut()));
    EXPECT_EQ(InstallDir(), ReadValue(UninstallKey, "InstallLocation").bytes);
}

// After an install into a new folder exactly one copy exists, and the settings stay.
TEST_F(Installer, InstallIntoAnotherFolderRemovesTheOldCopyFirst)
{
    ASSERT_TRUE(SeedSettings({{"Password", "p@ss 密码"}}));
    ASSERT_EQ(0, RunSetup(EveryOption));
    ASSERT_EQ(0, RunSetup("/S /D=" + std::string(SecondDir)));
    EXPECT_FALSE(Exists(InstallDir())) << "the old copy and its uninstaller stay";
    EXPECT_EQ(FileBytes(BuiltExe), FileBytes(std::string(SecondDir) + "\\Corvessa.exe"));
    EXPECT_EQ(SecondDir, ReadValue(UninstallKey, "InstallLocation").bytes);
    EXPECT_EQ(EveryOptionSettings, StoredSettings());

    EXPECT_EQ(0, RunQuietUninstallString());
    EXPECT_FALSE(Exists(SecondDir));
    EXPECT_FALSE(Exists(StartMenuShortcut()));
    EXPECT_FALSE(KeyExists(UninstallKey));
}

// A held file: the install changes nothing and fails; the uninstall leaves it for the restart.
TEST_F(Installer, AFileHeldOpenFailsTheInstallAndDelaysTheUninstall)
{
    ASSERT_TRUE(SeedSettings({{"Password", "p@ss 密码"}}));
    ASSERT_EQ(0, RunSetup(EveryOption));
    ASSERT_TRUE(MarkInstalledExe());
    std::string readme = InstallDir() + "\\README.txt";
    std::string readmeBytes = FileBytes(readme);
    HANDLE held = CreateFileA(readme.c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);

    EXPECT_EQ(1603, RunSetup(std::string("/S /PORT=2200")));
    EXPECT_FALSE(InstalledExeIsBuiltOne()) << "the program's file was written";
    EXPECT_EQ(EveryOptionSettings, StoredSettings());

    std::wstring pendingBefore = PendingRenamesRaw();
    EXPECT_EQ(3010, RunQuietUninstallString());
    std::vector<std::string> pending = NewPendingRenames(pendingBefore);
    RestorePendingRenames(pendingBefore);
    CloseHandle(held);
    EXPECT_FALSE(Exists(InstalledExe()));
    EXPECT_EQ(readmeBytes, FileBytes(readme));
    bool scheduled = false;
    for (const std::string &path : pending)
        scheduled = scheduled || _stricmp(path.c_str(), ("\\??\\" + readme).c_str()) == 0;
    EXPECT_TRUE(scheduled) << "README.txt is not scheduled for deletion at the next restart";
    EXPECT_FALSE(Exists(StartMenuShortcut()));
    EXPECT_FALSE(KeyExists(UninstallKey));
}

// A misspelt or unknown option is refused before anything is changed, as a bad value is.
TEST_F(Installer, RefusesAnUnknownOptionBeforeAnyChange)
{
    for (const char *option : {"/SEVER=x", "/FOO=1", "-PORT=30", "/SERVER", "/PASSWORD=secret",
                               "/DESKTOP=2", "/LOG=C:\\no such folder\\setup.log"}) {
        EXPECT_EQ(87, RunSetup("/S " + std::string(option))) << option;
        EXPECT_FALSE(Exists(InstallDir())) << option;
        EXPECT_FALSE(KeyExists(UninstallKey)) << option;
    }
    ASSERT_EQ(0, RunSetup(EveryOption));
    for (const char *option : {"/PURG", "/D=C:\\elsewhere"}) {
        EXPECT_EQ(87, RunUninstaller("/S " + std::string(option))) << option;
        EXPECT_TRUE(InstalledExeIsBuiltOne()) << option;
        EXPECT_TRUE(KeyExists(UninstallKey)) << option;
    }
}

TEST_F(Installer, RefusesAPasswordOptionAndSaysWhy)
{
    ASSERT_TRUE(Launch(L"\"" + Wide(SetupExe) + L"\" /PASSWORD=secret", setup));
    HWND box = NULL;
    ASSERT_TRUE(WaitUntil([&] {
        std::vector<HWND> dialogs = SetupDialogs(setup.dwProcessId);
        return (box = dialogs.empty() ? NULL : dialogs[0]) != NULL;
    }));
    std::string reason = MessageBoxText(box);
    EXPECT_TRUE(Contains(reason, "/PASSWORD=")) << reason;
    EXPECT_TRUE(Contains(reason, "命令行")) << reason;
    ASSERT_TRUE(CloseMessageBox(box));
    ASSERT_TRUE(WaitForHandle(setup.hProcess, SetupTimeoutMs));
    DWORD exitCode = 0;
    GetExitCodeProcess(setup.hProcess, &exitCode);
    EXPECT_EQ(87u, exitCode);
    EXPECT_FALSE(Exists(InstallDir()));
}

// "/s" is the silent switch too: no wizard waits for a user no one sees.
TEST_F(Installer, OptionNamesAreCaseInsensitiveAndLowerCaseSIsSilent)
{
    ASSERT_EQ(0, RunSetup(std::string("/s /server=lower.example /Port=2200 /username=li /auto=1")));
    EXPECT_TRUE(InstalledExeIsBuiltOne());
    EXPECT_EQ((std::vector<std::string>{"lower.example", "2200", "li", "(none)", "1"}),
              StoredSettings());
    EXPECT_EQ(0, RunUninstaller("/s"));
    EXPECT_FALSE(Exists(InstallDir()));
}

// /D= as in every NSIS setup: last and unquoted; the options before it are read, and nothing
// after it is an option.
TEST_F(Installer, TheFolderOptionIsLastAndUnquoted)
{
    ASSERT_EQ(0, RunSetup("/S /PORT=2200 /D=" + std::string(SpacedDir)));
    EXPECT_EQ(SpacedDir, ReadValue(UninstallKey, "InstallLocation").bytes);
    EXPECT_EQ(FileBytes(BuiltExe), FileBytes(std::string(SpacedDir) + "\\Corvessa.exe"));
    EXPECT_EQ("2200", StoredSettings()[1]);

    // Read as the folder "C:\Corvessa dir /PORT=1", which no folder can be.
    EXPECT_EQ(87, RunSetup("/S /D=" + std::string(SpacedDir) + " /PORT=1"));
    EXPECT_EQ("2200", StoredSettings()[1]);
    EXPECT_EQ(SpacedDir, ReadValue(UninstallKey, "InstallLocation").bytes);

    // Its name is case-insensitive too.
    ASSERT_EQ(0, RunSetup("/S /d=" + std::string(SecondDir)));
    EXPECT_EQ(SecondDir, ReadValue(UninstallKey, "InstallLocation").bytes);
    EXPECT_FALSE(Exists(SpacedDir));
}

TEST_F(Installer, LogHasALinePerChangeAndPerRefusedOption)
{
    std::string log = " /LOG=" + std::string(LogPath);
    EXPECT_EQ(87, RunSetup("/S /FOO=1" + log));
    std::string refused = LogText();
    EXPECT_TRUE(Contains(refused, "/FOO=1")) << refused;

    ASSERT_EQ(0, RunSetup("/S /PORT=2200" + log));
    std::string installed = LogText();
    EXPECT_EQ(0u, installed.find(refused)) << "the log is appended to";
    for (const std::string &change : {InstalledExe(), InstallDir() + "\\README.txt",
                                      InstallDir() + "\\uninstall.exe", StartMenuShortcut(),
                                      std::string("Port"), std::string(UninstallKey)})
        EXPECT_TRUE(Contains(installed, change)) << change << " in\n" << installed;

    ASSERT_EQ(0, RunUninstaller("/S" + log));
    std::string uninstalled = LogText().substr(installed.size());
    for (const std::string &change : {InstalledExe(), InstallDir() + "\\README.txt",
                                      InstallDir() + "\\uninstall.exe", StartMenuShortcut(),
                                      std::string(UninstallKey)})
        EXPECT_TRUE(Contains(uninstalled, change)) << change << " in\n" << uninstalled;
}

TEST_F(Installer, DesktopOptionMakesTheDesktopShortcut)
{
    ASSERT_EQ(0, RunSetup(std::string("/S /DESKTOP=1")));
    EXPECT_TRUE(Exists(DesktopShortcut()));
    ASSERT_EQ(0, RunSetup(std::string("/S")));
    EXPECT_TRUE(Exists(DesktopShortcut())) << "an install keeps the shortcut made before";
    ASSERT_EQ(0, RunSetup(std::string("/S /DESKTOP=0")));
    EXPECT_FALSE(Exists(DesktopShortcut()));
    EXPECT_TRUE(Exists(StartMenuShortcut()));
}

// A copy of the program running from another folder (the zip's) is not the installed one.
TEST_F(Installer, OnlyTheInstalledProgramCountsAsRunning)
{
    ASSERT_EQ(0, RunSetup(std::string("/S")));
    ASSERT_TRUE(MarkInstalledExe());
    ASSERT_TRUE(CreateDirectoryA(CopyPlace, NULL));
    std::string copy = std::string(CopyPlace) + "\\Corvessa.exe";
    ASSERT_TRUE(CopyFileA(BuiltExe, copy.c_str(), FALSE));
    ASSERT_TRUE(StartProgram(program, copy.c_str()));

    EXPECT_EQ(0, RunSetup(std::string("/S /PORT=2200")));
    EXPECT_TRUE(InstalledExeIsBuiltOne());
    EXPECT_EQ(0, RunQuietUninstallString());
    EXPECT_FALSE(Exists(InstallDir()));
    EXPECT_TRUE(IsRunning(program));
}

}
