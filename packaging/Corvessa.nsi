; The Windows installer of Corvessa: puts Corvessa.exe into the 32-bit Program Files folder, stores
; the connection settings the program shows, and registers the uninstaller with Programs and
; Features. Built on Linux by scripts/make-setup.sh, in two runs of makensis on this script:
;   1. with UNINSTALL_BUILD: uninstall.exe, the uninstaller;
;   2. without: the setup, which carries that uninstall.exe.
; Both take VERSION (the program's four-part version), ICON (the program's icon) and OUTFILE (the
; file to write); the setup also PROGRAM (the built Corvessa.exe), TEXTS (the folder of the
; Windows texts) and UNINSTALLER (the uninstall.exe of run 1).
;
; Why the uninstaller is a build of its own rather than NSIS's WriteUninstaller: an NSIS
; uninstaller started without _?= copies itself to the temporary folder, starts that copy and
; ends at once with 0, before any code of this script runs, so a deployment tool that waits for
; it learns nothing. This uninstaller runs in place, waits until the work is done and ends with
; its real exit code; it moves its own file away at the end (see MoveSelfAway).
;
; Silent use: Corvessa-<version>-setup.exe /S [/SERVER=..] [/PORT=..] [/USERNAME=..] [/AUTO=0|1]
;   [/DESKTOP=0|1] [/LOG=FILE] [/D=FOLDER]   and   uninstall.exe /S [/PURGE] [/LOG=FILE]
; Option names are case-insensitive. An option that is not given leaves the stored value as it
; is; an unknown one is refused. There is no password option on purpose: every user of the
; machine can read a command line. /D= must be last and unquoted, as in every NSIS setup.
; Exit codes (Windows' own, as SCCM and Intune read them; NSIS's 2 for a damaged setup is not
; reused):
!define EXIT_BAD_OPTION 87           ; ERROR_INVALID_PARAMETER: an option refused
!define EXIT_NOT_ADMIN 740           ; ERROR_ELEVATION_REQUIRED
!define EXIT_CANCELLED 1602          ; ERROR_INSTALL_USEREXIT
!define EXIT_WRITE_FAILED 1603       ; ERROR_INSTALL_FAILURE: a file could not be written
!define EXIT_NOT_INSTALLED_HERE 1605 ; ERROR_UNKNOWN_PRODUCT: an uninstaller outside the install
!define EXIT_RUNNING 1618            ; ERROR_INSTALL_ALREADY_RUNNING: Corvessa runs; try later
!define EXIT_NEWER_INSTALLED 1638    ; ERROR_PRODUCT_VERSION
!define EXIT_RESTART_NEEDED 3010     ; ERROR_SUCCESS_REBOOT_REQUIRED
; Nothing is changed when the code is neither 0 nor 3010.

Unicode true
ManifestSupportedOS all
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!ifndef UNINSTALL_BUILD
    !include nsDialogs.nsh
    !include WordFunc.nsh
!endif

; ---- Signing: make-setup.sh defines SIGN, the script that signs a file in place (or attaches a
; release's signature to it), when the release is signed. Signing is the last step on each file
; makensis writes (the uninstaller in its own run, then the setup): makensis runs its !finalize
; commands in the order they are written, so every other one goes above this block.
!ifdef SIGN
    !ifdef UNINSTALL_BUILD
        !finalize '"${SIGN}" "%1" uninstall.exe' = 0
    !else
        !finalize '"${SIGN}" "%1" setup.exe' = 0
    !endif
!endif

!define PRODUCT "CorvessaSSH连接器"
!define PUBLISHER "Corvessa"
!define COPYRIGHT "版权所有 (C) 2026 Corvessa"
!define SHORTCUT "${PRODUCT}.lnk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvessa"
; The key the program reads, in the 32-bit view (WOW6432Node on 64-bit Windows).
!define SETTINGS_KEY "SOFTWARE\Corvessa"
; The title of the program's main window, shown or hidden: how a running program is found.
!define MAIN_TITLE "CorvessaSSH连接器!"
!define DIALOG_CLASS "#32770"
; The program reads its texts in this code page; a value holds at most 255 bytes of it.
!define PROGRAM_CODE_PAGE 936
!define MAX_VALUE_BYTES 255
; The files an install writes into its folder: the only ones an uninstall deletes there.
!define INSTALLED_FILES "Corvessa.exe README.txt uninstall.exe"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
!ifdef UNINSTALL_BUILD
    Caption "${PRODUCT} ${VERSION} 卸载"
    !define FILE_DESCRIPTION "${PRODUCT} 卸载程序"
    !define LOG_NAME "uninstall"
    !define ACTION "卸载"
!else
    Caption "${PRODUCT} ${VERSION} 安装"
    !define FILE_DESCRIPTION "${PRODUCT} 安装程序"
    !define LOG_NAME "setup"
    !define ACTION "安装"
    InstallDir "$PROGRAMFILES32\Corvessa"
    ; A new version goes where the last one went.
    InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
!endif

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"

; The file /LOG= names, or "".
Var LogFile
; The folder the uninstall entry names, without a trailing "\", or "".
Var RegisteredDir

!define MUI_ICON "${ICON}"
; Else MUI's default uninstaller icon takes the place of the program's images in the setup's icons.
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_SMALLDESC
!define MUI_CUSTOMFUNCTION_ABORT OnCancel

; ---- Pages

!ifdef UNINSTALL_BUILD
    !define MUI_ABORTWARNING_TEXT "你确实要退出 ${PRODUCT} 卸载程序吗？"
    !define MUI_PAGE_HEADER_TEXT "选择要卸载的内容"
    !define MUI_PAGE_HEADER_SUBTEXT "从此计算机中删除 ${PRODUCT}。"
    !define MUI_COMPONENTSPAGE_TEXT_TOP "选中要删除的内容，然后点击“卸载”。"
    !define MUI_COMPONENTSPAGE_TEXT_COMPLIST "选定要删除的内容："
    !insertmacro MUI_PAGE_COMPONENTS
    !define MUI_PAGE_HEADER_TEXT "正在卸载"
    !define MUI_PAGE_HEADER_SUBTEXT "正在从此计算机中删除 ${PRODUCT}，请稍候。"
    !define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "卸载完成"
    !define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "${PRODUCT} 已从此计算机中删除。"
    !define MUI_INSTFILESPAGE_ABORTHEADER_TEXT "卸载已中止"
    !define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "卸载没有完成。"
    !insertmacro MUI_PAGE_INSTFILES
    InstallButtonText "卸载(&U)"
    SpaceTexts none
!else
    !insertmacro MUI_PAGE_WELCOME
    !insertmacro MUI_PAGE_COMPONENTS
    !define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryPageLeave
    !insertmacro MUI_PAGE_DIRECTORY
    Page custom SettingsPage SettingsPageLeave
    !insertmacro MUI_PAGE_INSTFILES
    !insertmacro MUI_PAGE_FINISH
!endif

!insertmacro MUI_LANGUAGE "SimpChinese"

VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileDescription" "${FILE_DESCRIPTION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "LegalCopyright" "${COPYRIGHT}"

; ---- The log of /LOG=

; WriteLog: appends the text on the stack as one line to the /LOG= file, if one was given, after
; the time and which program wrote it. UTF-16 with a byte order mark, as Notepad reads it.
Function WriteLog
    Exch $0
    ${If} $LogFile != ""
        Push $1
        Push $2
        Push $3
        Push $4
        Push $5
        Push $6
        Push $7
        Push $8
        ${GetTime} "" "L" $1 $2 $3 $4 $5 $6 $7
        ClearErrors
        FileOpen $8 "$LogFile" a
        ${IfNot} ${Errors}
            FileSeek $8 0 END $4
            ${If} $4 = 0
                FileWriteUTF16LE /BOM $8 ""
            ${EndIf}
            FileWriteUTF16LE $8 "$3-$2-$1 $5:$6:$7 ${LOG_NAME} ${VERSION}: $0$\r$\n"
            FileClose $8
        ${EndIf}
        Pop $8
        Pop $7
        Pop $6
        Pop $5
        Pop $4
        Pop $3
        Pop $2
        Pop $1
    ${EndIf}
    Pop $0
FunctionEnd

!macro Log text
    Push `${text}`
    Call WriteLog
!macroend
!define Log "!insertmacro Log"

; Fail: ends the run with the exit code; $R9 says why, in a box (none when silent) and the log.
!macro Fail code
    ${Log} "$R9 (exit code ${code})"
    MessageBox MB_OK|MB_ICONSTOP "$R9" /SD IDOK
    SetErrorLevel ${code}
    Quit
!macroend

; OnCancel: the user has cancelled the wizard and confirmed it.
Function OnCancel
    ${Log} "cancelled by the user (exit code ${EXIT_CANCELLED})"
    SetErrorLevel ${EXIT_CANCELLED}
FunctionEnd

; ---- The command line

; The options, split as Windows programs split their command line, so that "/SERVER=a b" and
; /SERVER="a b" both give a b, and a value may hold a "/". NSIS takes everything after " /D="
; (an installer's folder) or " _?=" (an uninstaller's) as a folder, spaces included: the options
; end there. NSIS reads only "/D=" and "/S" and only in capitals; here every name is
; case-insensitive.
Var Options      ; the command line up to " /D=" or " _?="
Var GivenDir     ; what follows " /D=", or ""
Var GivenDirOpt  ; "/D=" or "_?=" when one was given, else ""

; SplitCommandLine: sets Options, GivenDir and GivenDirOpt from the command line.
Function SplitCommandLine
    Push $0
    Push $1
    Push $2
    System::Call 'kernel32::GetCommandLineW() w .r0'
    StrCpy $Options $0
    StrCpy $GivenDir ""
    StrCpy $GivenDirOpt ""
    StrCpy $1 0
    ${Do}
        StrCpy $2 $0 4 $1
        ${If} $2 == ""
            ${Break}
        ${ElseIf} $2 == " /D="
        ${OrIf} $2 == " _?="
            StrCpy $Options $0 $1
            IntOp $1 $1 + 4
            StrCpy $GivenDir $0 "" $1
            StrCpy $GivenDirOpt $2 "" 1
            ${Break}
        ${EndIf}
        IntOp $1 $1 + 1
    ${Loop}
    Pop $2
    Pop $1
    Pop $0
FunctionEnd

; ForEachOption: calls the function whose address is $R8 with each option of Options in $R0,
; its name up to and with its "=" in $R1 (the whole option when it has none) and what follows the
; "=" in $R2. The function may change $0 to $9.
Function ForEachOption
    Push $R3
    Push $R4
    Push $R5
    Push $R6
    ; Through a register: the line holds quotes, which would end a quoted System argument.
    StrCpy $R6 $Options
    System::Call 'shell32::CommandLineToArgvW(w R6, *i 0 R4) p .R3'
    IntOp $R4 $R4 - 1
    ${For} $R5 1 $R4
        IntOp $R6 $R5 * ${NSIS_PTR_SIZE}
        IntOp $R6 $R3 + $R6
        System::Call '*$R6(p .R6)'
        System::Call 'kernel32::lstrcpynW(w .R0, p R6, i ${NSIS_MAX_STRLEN})'
        StrCpy $R1 $R0
        StrCpy $R2 ""
        StrCpy $R6 0
        ${Do}
            StrCpy $R2 $R0 1 $R6
            IntOp $R6 $R6 + 1
            ${If} $R2 == ""
                ${Break}
            ${ElseIf} $R2 == "="
                StrCpy $R1 $R0 $R6
                StrCpy $R2 $R0 "" $R6
                ${Break}
            ${EndIf}
        ${Loop}
        Call $R8
    ${Next}
    System::Call 'kernel32::LocalFree(p R3)'
    Pop $R6
    Pop $R5
    Pop $R4
    Pop $R3
FunctionEnd

; TakeLogOption: a /LOG= option names the log (the last one given wins).
Function TakeLogOption
    ${If} $R1 == "/LOG="
        StrCpy $LogFile $R2
    ${EndIf}
FunctionEnd

; ReadLogOption: the log is known before any other option is read, so that a refusal is in it.
; A log that cannot be written is refused: a refusal in it would go unseen.
Function ReadLogOption
    Push $0
    StrCpy $LogFile ""
    Call SplitCommandLine
    GetFunctionAddress $R8 TakeLogOption
    Call ForEachOption
    ${If} $LogFile != ""
        ClearErrors
        FileOpen $0 "$LogFile" a
        ${If} ${Errors}
            StrCpy $R9 "无法写入 /LOG= 指定的日志文件“$LogFile”（它所在的文件夹必须已经存在）。什么也没有更改。"
            StrCpy $LogFile ""
            !insertmacro Fail ${EXIT_BAD_OPTION}
        ${EndIf}
        FileClose $0
    ${EndIf}
    Pop $0
FunctionEnd

; RefuseOption: ends the run before anything is changed; $R0 is the option, $R9 says why.
Function RefuseOption
    ${Log} "option $R0 refused: $R9"
    StrCpy $R9 "$R9$\r$\n$\r$\n什么也没有更改。"
    !insertmacro Fail ${EXIT_BAD_OPTION}
FunctionEnd

; RefuseUnknownOption: $R0 is no option of this program.
Function RefuseUnknownOption
    ${If} $R1 == "/PASSWORD="
    ${OrIf} $R1 == "/PASSWORD"
        StrCpy $R9 "没有 /PASSWORD= 选项，这是有意的：本机的每个用户都能读取程序的命令行，密码写在那里就不再是秘密。请在同一个管理员命令提示符中用 reg add 设置密码（见 README.txt）。"
    ${Else}
        StrCpy $R9 "“$R0”不是 ${PRODUCT} ${ACTION}程序的选项（可能拼错了）。"
    ${EndIf}
    Call RefuseOption
FunctionEnd

; TakeSilentSwitch: /S in any case. NSIS itself reads only a capital /S, before .onInit.
Function TakeSilentSwitch
    ${IfNot} ${Silent}
        SetSilent silent
    ${EndIf}
FunctionEnd

; ---- Paths

; TrimSlash: $0 without the "\" at its end (a drive's root keeps it).
Function TrimSlash
    Push $1
    StrCpy $1 $0 1 -1
    ${If} $1 == "\"
        StrLen $1 $0
        ${If} $1 > 3
            StrCpy $0 $0 -1
        ${EndIf}
    ${EndIf}
    Pop $1
FunctionEnd

; ReadRegisteredDir: RegisteredDir from the uninstall entry.
Function ReadRegisteredDir
    Push $0
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    Call TrimSlash
    StrCpy $RegisteredDir $0
    Pop $0
FunctionEnd

; ---- Checks shared by the installer and the uninstaller

; ProgramRunsIn: $0 a folder. $1 = 1 when Corvessa runs from that folder's Corvessa.exe, else 0.
; A copy started from elsewhere (the zip's) does not count: a main window counts only when its
; process's image is this file. The file also counts as running when it cannot be opened for
; writing, as Windows refuses while it runs, also in another user's session, whose windows
; FindWindow cannot see. Opened without writing, the file stays as it is.
Function ProgramRunsIn
    Push $2
    Push $3
    Push $4
    Push $5
    Push $6
    StrCpy $1 0
    ; The program sets its title from code page 936 bytes, and the system keeps what the active
    ; code page makes of them: look for that text.
    System::Alloc 64
    Pop $3
    System::Call 'kernel32::WideCharToMultiByte(i ${PROGRAM_CODE_PAGE}, i 0, w "${MAIN_TITLE}", i -1, p r3, i 64, p 0, p 0)'
    System::Call 'kernel32::MultiByteToWideChar(i 0, i 0, p r3, i -1, w .r2, i ${NSIS_MAX_STRLEN})'
    System::Free $3
    StrCpy $3 0
    ${Do}
        FindWindow $3 "${DIALOG_CLASS}" "$2" "" $3
        ${If} $3 = 0
            ${Break}
        ${EndIf}
        System::Call 'user32::GetWindowThreadProcessId(p r3, *i 0 r4)'
        ; PROCESS_QUERY_LIMITED_INFORMATION
        System::Call 'kernel32::OpenProcess(i 0x1000, i 0, i r4) p .r5'
        ${If} $5 = 0
            ; Which program it is cannot be told: it may be this one.
            StrCpy $1 1
            ${Break}
        ${EndIf}
        StrCpy $6 ""
        System::Call 'kernel32::QueryFullProcessImageNameW(p r5, i 0, w .r6, *i ${NSIS_MAX_STRLEN})'
        System::Call 'kernel32::CloseHandle(p r5)'
        ${If} $6 == "$0\Corvessa.exe"
            StrCpy $1 1
            ${Break}
        ${EndIf}
    ${Loop}
    ${If} $1 = 0
    ${AndIf} ${FileExists} "$0\Corvessa.exe"
        ClearErrors
        FileOpen $2 "$0\Corvessa.exe" a
        ${If} ${Errors}
            StrCpy $1 1
        ${Else}
            FileClose $2
        ${EndIf}
    ${EndIf}
    Pop $6
    Pop $5
    Pop $4
    Pop $3
    Pop $2
FunctionEnd

; EndRunningProgram: returns once Corvessa does not run from the install folder, nor from the
; registered one. Until then the user is asked to end it; a silent run, or a user who cancels,
; ends with EXIT_RUNNING before anything is changed.
Function EndRunningProgram
    Push $0
    Push $1
    ${Do}
        StrCpy $0 $INSTDIR
        Call ProgramRunsIn
        ${If} $1 = 0
        ${AndIf} $RegisteredDir != ""
        ${AndIf} $RegisteredDir != $INSTDIR
            StrCpy $0 $RegisteredDir
            Call ProgramRunsIn
        ${EndIf}
        ${If} $1 = 0
            ${Break}
        ${EndIf}
        ${IfNot} ${Silent}
        ${AndIf} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PRODUCT} 正在运行（它的窗口可能已隐藏，按 Ctrl+F4 可显示；也可能是另一位已登录的用户在运行它）。$\r$\n$\r$\n请先点击窗口右上角的“关”退出它，然后点击“重试”。" IDRETRY`
            ${Continue}
        ${EndIf}
        StrCpy $R9 "${PRODUCT}（$0\Corvessa.exe）正在运行。什么也没有更改；请在它退出后再试。"
        !insertmacro Fail ${EXIT_RUNNING}
    ${Loop}
    Pop $1
    Pop $0
FunctionEnd

; IsAdmin: ends with EXIT_NOT_ADMIN unless run with an administrator's rights.
Function IsAdmin
    Push $0
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 != "Admin"
        StrCpy $R9 "${ACTION} ${PRODUCT} 需要管理员权限。"
        !insertmacro Fail ${EXIT_NOT_ADMIN}
    ${EndIf}
    Pop $0
FunctionEnd

!ifndef UNINSTALL_BUILD
; ==== The installer

Var Server
Var Port
Var Username
Var Password
Var Auto
; Which settings the install writes: each one given as an option. The settings page writes all
; five.
Var WriteServer
Var WritePort
Var WriteUsername
Var WritePassword
Var WriteAuto
; /DESKTOP= as given: "0", "1", or "" when not given.
Var DesktopOption

Var ServerField
Var PortField
Var UsernameField
Var PasswordField
Var AutoBox

; ---- What the program can show

; CheckText: $0 a value, $1 its name. $R9 = why the program could not show it, or "". The program
; reads values in code page 936 and shows one of 256 bytes or more empty, a character that page
; lacks as "?".
Function CheckText
    Push $2
    Push $3
    ; WC_NO_BEST_FIT_CHARS: a character without an exact GBK form counts as missing.
    System::Call 'kernel32::WideCharToMultiByte(i ${PROGRAM_CODE_PAGE}, i 0x400, w r0, i -1, p 0, i 0, p 0, *i 0 r3) i .r2'
    IntOp $2 $2 - 1
    StrCpy $R9 ""
    ${If} $3 <> 0
        StrCpy $R9 "“$1”中有简体中文代码页（936）无法表示的字符，${PRODUCT} 无法显示它们。"
    ${ElseIf} $2 > ${MAX_VALUE_BYTES}
        StrCpy $R9 "“$1”太长：在简体中文代码页（936）中占 $2 字节，${PRODUCT} 只能显示不超过 ${MAX_VALUE_BYTES} 字节的值。"
    ${EndIf}
    Pop $3
    Pop $2
FunctionEnd

; CheckPort: $0 a port, $1 its name. $R9 = why it is not one, or "". Empty is allowed; otherwise
; a whole number from 1 to 65535 in plain decimal (no sign, space or leading zero, which some
; readers take for octal).
Function CheckPort
    Push $2
    StrCpy $R9 ""
    StrLen $2 $0
    ${If} $2 > 0
        IntOp $2 $0 + 0
        ${If} $2 < 1
        ${OrIf} $2 > 65535
        ${OrIf} "$2" S!= "$0"
            StrCpy $R9 "“$1”必须是 1 到 65535 之间的整数（也可以留空），而不是“$0”。"
        ${EndIf}
    ${EndIf}
    Pop $2
FunctionEnd

; CheckSwitch: $0 the value of an option $1 that takes 0 or 1. $R9 = why it is neither, or "".
Function CheckSwitch
    StrCpy $R9 ""
    ${If} $0 S!= "0"
    ${AndIf} $0 S!= "1"
        StrCpy $R9 "$1 只能是 0 或 1，而不是“$0”。"
    ${EndIf}
FunctionEnd

; ---- Options

; TakeSetting: the value $R2 of the option $R0, checked by the function check, then taken.
!macro TakeSetting check name variable flag
    StrCpy $0 $R2
    StrCpy $1 "${name}"
    Call ${check}
    ${If} $R9 != ""
        Call RefuseOption
    ${EndIf}
    StrCpy ${variable} $0
    StrCpy ${flag} 1
!macroend

Function TakeOption
    ${If} $R1 == "/S"
        Call TakeSilentSwitch
    ${ElseIf} $R1 == "/NCRC"
    ${OrIf} $R1 == "/LOG="
    ${ElseIf} $R1 == "/SERVER="
        !insertmacro TakeSetting CheckText "服务器" $Server $WriteServer
    ${ElseIf} $R1 == "/PORT="
        !insertmacro TakeSetting CheckPort "端口" $Port $WritePort
    ${ElseIf} $R1 == "/USERNAME="
        !insertmacro TakeSetting CheckText "用户名" $Username $WriteUsername
    ${ElseIf} $R1 == "/AUTO="
        !insertmacro TakeSetting CheckSwitch "/AUTO=" $Auto $WriteAuto
    ${ElseIf} $R1 == "/DESKTOP="
        StrCpy $0 $R2
        StrCpy $1 "/DESKTOP="
        Call CheckSwitch
        ${If} $R9 != ""
            Call RefuseOption
        ${EndIf}
        StrCpy $DesktopOption $0
    ${Else}
        Call RefuseUnknownOption
    ${EndIf}
FunctionEnd

Function ReadOptions
    GetFunctionAddress $R8 TakeOption
    Call ForEachOption
    ${If} $GivenDirOpt == "_?="
        StrCpy $R0 "_?=$GivenDir"
        Call RefuseUnknownOption
    ${ElseIf} $GivenDirOpt != ""
        ; Checked as given: NSIS drops the characters a name cannot hold from what $INSTDIR takes.
        StrCpy $0 $GivenDir
        Call TrimSlash
        Call FolderNameProblem
        ${If} $R9 != ""
            StrCpy $R0 "/D=$GivenDir"
            StrCpy $R9 "$R9（/D= 必须是最后一个选项，不加引号：它后面的全部文字都是文件夹名。）"
            Call RefuseOption
        ${EndIf}
        StrCpy $INSTDIR $0
    ${EndIf}
FunctionEnd

; ---- The folder

; FolderNameProblem: $R9 = why the folder $0 is no folder name a setup can take, or "".
Function FolderNameProblem
    Push $1
    Push $2
    StrCpy $R9 ""
    StrCpy $1 $0 2 1
    StrCpy $2 $0 2
    ${If} $1 != ":\"
    ${AndIf} $2 != "\\"
        StrCpy $R9 "“$0”不是完整的文件夹路径（例如 C:\Corvessa）。"
    ${EndIf}
    StrCpy $2 2
    ${Do}
        StrCpy $1 $0 1 $2
        ${If} $1 == ""
            ${Break}
        ${EndIf}
        ${If} $1 == "/"
        ${OrIf} $1 == ":"
        ${OrIf} $1 == "*"
        ${OrIf} $1 == "?"
        ${OrIf} $1 == '"'
        ${OrIf} $1 == "<"
        ${OrIf} $1 == ">"
        ${OrIf} $1 == "|"
            StrCpy $R9 "“$0”不是有效的文件夹名：其中有“$1”。"
            ${Break}
        ${EndIf}
        IntOp $2 $2 + 1
    ${Loop}
    Pop $2
    Pop $1
FunctionEnd

; FolderIsFree: $0 a folder. $1 = 1 when the install may write into it: it does not exist, is
; empty, or is this program's registered folder; else 0.
Function FolderIsFree
    Push $2
    Push $3
    StrCpy $1 1
    ${If} ${FileExists} "$0\*.*"
        ${If} $0 != $RegisteredDir
            FindFirst $2 $3 "$0\*.*"
            ${DoWhile} $3 != ""
                ${If} $3 != "."
                ${AndIf} $3 != ".."
                    StrCpy $1 0
                    ${Break}
                ${EndIf}
                FindNext $2 $3
            ${Loop}
            FindClose $2
        ${EndIf}
    ${ElseIf} ${FileExists} "$0"
        StrCpy $1 0
    ${EndIf}
    Pop $3
    Pop $2
FunctionEnd

; CheckFolder: $INSTDIR the folder chosen. It stays when the install may write into it;
; otherwise the install goes into a "Corvessa" folder inside it, as NSIS's Browse button
; proposes, which must be free in turn: the install never writes over a file it did not put
; there, nor does its uninstall delete one. $R9 = why neither can be taken, or ""; $R8 = the
; folder chosen when the one inside it was taken instead, else "".
Function CheckFolder
    Push $0
    Push $1
    StrCpy $R8 ""
    StrCpy $0 $INSTDIR
    Call TrimSlash
    StrCpy $INSTDIR $0
    Call FolderNameProblem
    ${If} $R9 == ""
        Call FolderIsFree
        ${If} $1 = 0
            StrCpy $R8 $INSTDIR
            StrCpy $1 $INSTDIR 1 -1
            ${If} $1 == "\"
                StrCpy $INSTDIR "$R8Corvessa"
            ${Else}
                StrCpy $INSTDIR "$R8\Corvessa"
            ${EndIf}
            StrCpy $0 $INSTDIR
            Call FolderIsFree
            ${If} $1 = 0
                StrCpy $R9 "文件夹“$R8”和“$INSTDIR”中都已经有别的文件。${PRODUCT} 只安装到不存在的、空的或它自己的文件夹中，以免覆盖或在卸载时删除别的文件。请选择另一个文件夹。"
            ${EndIf}
        ${EndIf}
    ${EndIf}
    Pop $1
    Pop $0
FunctionEnd

Function DirectoryPageLeave
    Call CheckFolder
    ${If} $R9 != ""
        MessageBox MB_OK|MB_ICONEXCLAMATION "$R9"
        Abort
    ${ElseIf} $R8 != ""
        ; Stays on the page, so that the user sees the folder taken, and may change it.
        MessageBox MB_OK|MB_ICONINFORMATION "文件夹“$R8”中已经有别的文件。为了不覆盖它们，${PRODUCT} 将安装到其中的文件夹：$\r$\n$\r$\n$INSTDIR"
        FindWindow $0 "${DIALOG_CLASS}" "" $HWNDPARENT
        GetDlgItem $0 $0 1019
        SendMessage $0 ${WM_SETTEXT} 0 "STR:$INSTDIR"
        Abort
    ${EndIf}
FunctionEnd

; ---- The settings page

Function SettingsPage
    !insertmacro MUI_HEADER_TEXT "连接设置" "${PRODUCT} 显示的连接设置。已保存的值已经填好。"
    nsDialogs::Create 1018
    Pop $0
    ${If} $0 == error
        Abort
    ${EndIf}

    ${NSD_CreateLabel} 0 2u 60u 10u "服务器："
    Pop $0
    ${NSD_CreateText} 64u 0 -1u 12u "$Server"
    Pop $ServerField
    ${NSD_CreateLabel} 0 22u 60u 10u "端口："
    Pop $0
    ${NSD_CreateText} 64u 20u 60u 12u "$Port"
    Pop $PortField
    ${NSD_CreateLabel} 0 42u 60u 10u "用户名："
    Pop $0
    ${NSD_CreateText} 64u 40u -1u 12u "$Username"
    Pop $UsernameField
    ${NSD_CreateLabel} 0 62u 60u 10u "密码："
    Pop $0
    ${NSD_CreatePassword} 64u 60u -1u 12u "$Password"
    Pop $PasswordField
    ${NSD_CreateCheckbox} 64u 80u -1u 10u "自动连接"
    Pop $AutoBox
    ${If} $Auto == 1
        ${NSD_Check} $AutoBox
    ${EndIf}
    ${NSD_CreateLabel} 0 100u -1u 36u "这些设置保存在注册表 HKEY_LOCAL_MACHINE\SOFTWARE\Corvessa（32 位视图）中，卸载时默认保留。密码以明文保存，默认情况下本机的所有用户都能读取它；如何限制读取，请参阅 README.txt。"
    Pop $0

    ${NSD_SetFocus} $ServerField
    nsDialogs::Show
FunctionEnd

; CheckField: the field's text, checked by the function check, into the variable, or back to
; the field with the reason.
!macro CheckField field check name variable
    ${NSD_GetText} ${field} $0
    StrCpy $1 "${name}"
    Call ${check}
    ${If} $R9 != ""
        MessageBox MB_OK|MB_ICONEXCLAMATION "$R9"
        ${NSD_SetFocus} ${field}
        Abort
    ${EndIf}
    StrCpy ${variable} $0
!macroend

Function SettingsPageLeave
    !insertmacro CheckField $ServerField CheckText "服务器" $Server
    !insertmacro CheckField $PortField CheckPort "端口" $Port
    !insertmacro CheckField $UsernameField CheckText "用户名" $Username
    !insertmacro CheckField $PasswordField CheckText "密码" $Password
    ${NSD_GetState} $AutoBox $0
    ${If} $0 = ${BST_CHECKED}
        StrCpy $Auto 1
    ${Else}
        StrCpy $Auto 0
    ${EndIf}
    StrCpy $WriteServer 1
    StrCpy $WritePort 1
    StrCpy $WriteUsername 1
    StrCpy $WritePassword 1
    StrCpy $WriteAuto 1
FunctionEnd

; ---- Install

; The copy an install into another folder replaces, or "".
Var OldDir

; CheckWritable: $0 a file. Ends with EXIT_WRITE_FAILED, before anything is changed, when it
; exists and cannot be opened for writing and deleting, as while another program holds it open
; without sharing it.
Function CheckWritable
    Push $1
    Push $2
    ${If} ${FileExists} "$0"
        ; GENERIC_WRITE | DELETE, any sharing, OPEN_EXISTING: the file stays as it is.
        System::Call 'kernel32::CreateFileW(w r0, i 0x40010000, i 7, p 0, i 3, i 0x80, p 0) p .r1 ?e'
        Pop $2
        ${If} $1 = -1
            StrCpy $R9 "无法写入或删除“$0”（Windows 错误 $2）：可能有别的程序打开了它。什么也没有更改；请关闭那个程序后再试。"
            !insertmacro Fail ${EXIT_WRITE_FAILED}
        ${EndIf}
        System::Call 'kernel32::CloseHandle(p r1)'
    ${EndIf}
    Pop $2
    Pop $1
FunctionEnd

; CheckEveryTarget: every file the install writes or deletes can be written or deleted.
Function CheckEveryTarget
    Push $0
    Push $1
    Push $2
    ${For} $1 1 3
        ${WordFind} "${INSTALLED_FILES}" " " "+$1" $2
        StrCpy $0 "$INSTDIR\$2"
        Call CheckWritable
        ${If} $OldDir != ""
            StrCpy $0 "$OldDir\$2"
            Call CheckWritable
        ${EndIf}
    ${Next}
    StrCpy $0 "$SMPROGRAMS\${SHORTCUT}"
    Call CheckWritable
    StrCpy $0 "$DESKTOP\${SHORTCUT}"
    Call CheckWritable
    Pop $2
    Pop $1
    Pop $0
FunctionEnd

; RemoveOldCopy: the copy in OldDir goes before one is written into INSTDIR: its files, then its
; folder if nothing else is in it. The settings stay; the entry and the shortcuts are rewritten.
Function RemoveOldCopy
    Push $0
    Push $1
    ${For} $1 1 3
        ${WordFind} "${INSTALLED_FILES}" " " "+$1" $0
        ${If} ${FileExists} "$OldDir\$0"
            Delete "$OldDir\$0"
            ${Log} "deleted $OldDir\$0 (the copy installed before)"
        ${EndIf}
    ${Next}
    RMDir "$OldDir"
    ${IfNot} ${FileExists} "$OldDir\*.*"
        ${Log} "removed the folder $OldDir"
    ${EndIf}
    Pop $1
    Pop $0
FunctionEnd

; WriteFile: after a File command: logs it, or fails when it could not be written.
!macro WrittenFile name
    ${If} ${Errors}
        StrCpy $R9 "无法写入“$INSTDIR\${name}”。安装没有完成；请关闭打开它的程序后再运行安装程序。"
        !insertmacro Fail ${EXIT_WRITE_FAILED}
    ${EndIf}
    ${Log} "wrote $INSTDIR\${name}"
!macroend

!macro WriteSetting name variable flag
    ${If} ${flag} = 1
        WriteRegStr HKLM "${SETTINGS_KEY}" "${name}" "${variable}"
        ${Log} "set HKLM\${SETTINGS_KEY} ${name} (32-bit view)"
    ${EndIf}
!macroend

; AddFileSize: $0 plus the size of the file $1 in bytes.
Function AddFileSize
    Push $2
    Push $3
    ClearErrors
    FileOpen $2 "$1" r
    ${IfNot} ${Errors}
        FileSeek $2 0 END $3
        FileClose $2
        IntOp $0 $0 + $3
    ${EndIf}
    Pop $3
    Pop $2
FunctionEnd

Section "!${PRODUCT}" SecProgram
    SectionIn RO
    ; The program may have been started since the first look; Windows would refuse its file.
    Call EndRunningProgram
    StrCpy $OldDir ""
    ${If} $RegisteredDir != ""
    ${AndIf} $RegisteredDir != $INSTDIR
        StrCpy $OldDir $RegisteredDir
    ${EndIf}
    Call CheckEveryTarget
    ${If} $OldDir != ""
        Call RemoveOldCopy
    ${EndIf}

    SetOverwrite try
    ${IfNot} ${FileExists} "$INSTDIR\*.*"
        ${Log} "made the folder $INSTDIR"
    ${EndIf}
    ClearErrors
    SetOutPath "$INSTDIR"
    File "/oname=Corvessa.exe" "${PROGRAM}"
    !insertmacro WrittenFile "Corvessa.exe"
    File "/oname=README.txt" "${TEXTS}/README.txt"
    !insertmacro WrittenFile "README.txt"
    File "/oname=uninstall.exe" "${UNINSTALLER}"
    !insertmacro WrittenFile "uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${SHORTCUT}" "$INSTDIR\Corvessa.exe"
    ${Log} "wrote $SMPROGRAMS\${SHORTCUT}"

    !insertmacro WriteSetting "Server" $Server $WriteServer
    !insertmacro WriteSetting "Port" $Port $WritePort
    !insertmacro WriteSetting "Username" $Username $WriteUsername
    !insertmacro WriteSetting "Password" $Password $WritePassword
    !insertmacro WriteSetting "Auto" $Auto $WriteAuto

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Corvessa.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ; Only what the install wrote: the folder may hold the user's own files.
    StrCpy $0 0
    ${For} $2 1 3
        ${WordFind} "${INSTALLED_FILES}" " " "+$2" $1
        StrCpy $1 "$INSTDIR\$1"
        Call AddFileSize
    ${Next}
    IntOp $0 $0 + 1023
    IntOp $0 $0 / 1024
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
    ${Log} "wrote the uninstall entry HKLM\${UNINSTALL_KEY} (32-bit view), version ${VERSION}, folder $INSTDIR"
SectionEnd

Section /o "桌面快捷方式" SecDesktop
    CreateShortcut "$DESKTOP\${SHORTCUT}" "$INSTDIR\Corvessa.exe"
    ${Log} "wrote $DESKTOP\${SHORTCUT}"
SectionEnd

; The desktop shortcut not wanted (/DESKTOP=0, or the box cleared) goes, if an earlier install
; made it.
Section "-NoDesktopShortcut"
    ${IfNot} ${SectionIsSelected} ${SecDesktop}
    ${AndIf} ${FileExists} "$DESKTOP\${SHORTCUT}"
        Delete "$DESKTOP\${SHORTCUT}"
        ${Log} "deleted $DESKTOP\${SHORTCUT}"
    ${EndIf}
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "程序、说明文件和“开始”菜单中的快捷方式（所有用户）。"
    !insertmacro MUI_DESCRIPTION_TEXT ${SecDesktop} "在所有用户的桌面上放一个快捷方式。"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; ---- Start

Function .onInit
    SetShellVarContext all
    SetRegView 32
    Call ReadLogOption
    Call IsAdmin
    Call ReadRegisteredDir

    ; The stored settings fill the settings page; options given on the command line win.
    ReadRegStr $Server HKLM "${SETTINGS_KEY}" "Server"
    ReadRegStr $Port HKLM "${SETTINGS_KEY}" "Port"
    ReadRegStr $Username HKLM "${SETTINGS_KEY}" "Username"
    ReadRegStr $Password HKLM "${SETTINGS_KEY}" "Password"
    ReadRegStr $Auto HKLM "${SETTINGS_KEY}" "Auto"
    ${If} $Auto S!= "1"
        StrCpy $Auto 0
    ${EndIf}
    StrCpy $DesktopOption ""
    Call ReadOptions

    ; A silent install takes its folder now; the directory page checks the one a user gives.
    ${If} ${Silent}
        Call CheckFolder
        ${If} $R9 != ""
            ${If} $GivenDirOpt != ""
                StrCpy $R0 "/D=$GivenDir"
                Call RefuseOption
            ${EndIf}
            !insertmacro Fail ${EXIT_WRITE_FAILED}
        ${ElseIf} $R8 != ""
            ${Log} "installing into $INSTDIR: $R8 holds other files"
        ${EndIf}
    ${EndIf}

    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
    ${If} $0 != ""
        ${VersionCompare} $0 "${VERSION}" $1
        ${If} $1 = 1
            ${IfNot} ${Cmd} `MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "已安装较新的版本 $0。要用版本 ${VERSION} 替换它吗？" /SD IDNO IDYES`
                StrCpy $R9 "已安装较新的版本 $0，没有用版本 ${VERSION} 替换它。什么也没有更改。"
                !insertmacro Fail ${EXIT_NEWER_INSTALLED}
            ${EndIf}
        ${EndIf}
    ${EndIf}

    Call EndRunningProgram

    ; The program's texts are code page 936 bytes: elsewhere they come out garbled.
    System::Call 'kernel32::GetACP() i .r0'
    ${If} $0 <> ${PROGRAM_CODE_PAGE}
        ${IfNot} ${Cmd} `MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "此计算机的“非 Unicode 程序的语言”不是简体中文（代码页 $0，而不是 936），${PRODUCT} 的文字将显示为乱码。$\r$\n更改方法：设置或控制面板中的“区域” → “管理” → “更改系统区域设置”，选择“中文(简体，中国)”，然后重新启动计算机。$\r$\n$\r$\nThe language for non-Unicode programs of this computer is not Chinese (code page $0, not 936): the texts of ${PRODUCT} will be garbled. To change it, open Region settings, Administrative, $\"Language for non-Unicode programs$\", Change system locale, choose Chinese (Simplified, PRC) and restart the computer.$\r$\n$\r$\n仍要继续安装吗？ Continue anyway?" /SD IDOK IDOK`
            ${Log} "cancelled by the user: code page $0 (exit code ${EXIT_CANCELLED})"
            SetErrorLevel ${EXIT_CANCELLED}
            Quit
        ${EndIf}
    ${EndIf}

    ; The desktop shortcut: as /DESKTOP= says, else as an earlier install left it.
    ${If} $DesktopOption == ""
    ${AndIf} ${FileExists} "$DESKTOP\${SHORTCUT}"
        StrCpy $DesktopOption 1
    ${EndIf}
    ${If} $DesktopOption == "1"
        SectionSetFlags ${SecDesktop} ${SF_SELECTED}
    ${EndIf}
FunctionEnd

!else
; ==== The uninstaller

; Whether a file of the install could only be scheduled for deletion at the next restart.
Var Scheduled
; Whether /PURGE was given: the settings go too.
Var Purge

Function TakeOption
    ${If} $R1 == "/S"
        Call TakeSilentSwitch
    ${ElseIf} $R1 == "/NCRC"
    ${OrIf} $R1 == "/LOG="
    ${ElseIf} $R1 == "/PURGE"
        StrCpy $Purge 1
    ${Else}
        Call RefuseUnknownOption
    ${EndIf}
FunctionEnd

; ReadOptions: the options, and the folder: this uninstaller works only on the install it is
; part of, the folder the uninstall entry names. _?= (which makes an NSIS uninstaller work in
; place, as this one always does) may name that folder too.
Function ReadOptions
    GetFunctionAddress $R8 TakeOption
    Call ForEachOption
    StrCpy $0 $EXEDIR
    Call TrimSlash
    StrCpy $INSTDIR $0
    ${If} $GivenDirOpt == "/D="
        StrCpy $R0 "/D=$GivenDir"
        Call RefuseUnknownOption
    ${ElseIf} $GivenDirOpt == "_?="
        StrCpy $0 $GivenDir
        Call TrimSlash
        ${If} $0 != $INSTDIR
            StrCpy $R0 "_?=$GivenDir"
            StrCpy $R9 "此卸载程序只卸载它所在的文件夹“$INSTDIR”中的安装，而不是“$0”。"
            Call RefuseOption
        ${EndIf}
    ${EndIf}
FunctionEnd

; RemoveFile: $0 a file of the install. Deleted, or, when another program holds it, scheduled
; for deletion at the next restart (and the exit code says a restart is needed).
Function RemoveFile
    ${If} ${FileExists} "$0"
        Delete /REBOOTOK "$0"
        ${If} ${FileExists} "$0"
            StrCpy $Scheduled 1
            ${Log} "$0 is in use: scheduled for deletion at the next restart"
        ${Else}
            ${Log} "deleted $0"
        ${EndIf}
    ${EndIf}
FunctionEnd

; MoveSelfAway: the uninstaller's own file leaves the folder for the temporary folder, where
; Windows deletes it at the next restart, as it does the temporary copy of every NSIS uninstaller.
; Windows keeps a running program's file from being deleted, but lets it be renamed within its
; volume unless a handle forbids it: NSIS holds one of its own file open without
; FILE_SHARE_DELETE, which is closed here, once rename fails for sharing (nothing of the setup's
; data is read after this). $0 = 1 when moved, else 0.
Function MoveSelfAway
    Push $1
    Push $2
    Push $3
    Push $4
    Push $5
    Push $6
    Push $7
    Push $8
    Push $9
    StrCpy $0 0
    System::Call 'kernel32::GetTempFileNameW(w "$TEMP", w "Cor", i 0, w .r1) i .r2'
    ${If} $2 <> 0
        ; The file's identity, through a handle that asks for no access and shares everything.
        System::Call 'kernel32::CreateFileW(w "$EXEPATH", i 0x80, i 7, p 0, i 3, i 0, p 0) p .r2'
        System::Call '*(i,i,i,i,i,i,i,i,i,i,i,i,i) p .r3'
        System::Call 'kernel32::GetFileInformationByHandle(p r2, p r3)'
        System::Call '*$3(i,i,i,i,i,i,i,i .r4,i,i,i,i .r5,i .r6)'
        StrCpy $7 8192
        ${Do}
            ; MOVEFILE_REPLACE_EXISTING: over the empty file GetTempFileName made.
            System::Call 'kernel32::MoveFileExW(w "$EXEPATH", w r1, i 1) i .r8 ?e'
            Pop $9
            ${If} $8 <> 0
                StrCpy $0 1
                ${Break}
            ${ElseIf} $9 <> 32
                ${Break}
            ${EndIf}
            ; ERROR_SHARING_VIOLATION: close the next handle of this file, from the last opened.
            ${Do}
                IntOp $7 $7 - 4
                ${If} $7 < 4
                    ${Break}
                ${ElseIf} $7 <> $2
                    System::Call 'kernel32::GetFileType(p r7) i .r8'
                    ${If} $8 = 1
                        System::Call 'kernel32::GetFileInformationByHandle(p r7, p r3) i .r8'
                        System::Call '*$3(i,i,i,i,i,i,i,i .r8,i,i,i,i,i .r9)'
                        ${If} $8 = $4
                        ${AndIf} $9 = $6
                            System::Call '*$3(i,i,i,i,i,i,i,i,i,i,i,i .r9)'
                            ${If} $9 = $5
                                System::Call 'kernel32::CloseHandle(p r7)'
                                ${Break}
                            ${EndIf}
                        ${EndIf}
                    ${EndIf}
                ${EndIf}
            ${Loop}
        ${LoopUntil} $7 < 4
        System::Free $3
        System::Call 'kernel32::CloseHandle(p r2)'
        ${If} $0 = 1
            ; MOVEFILE_DELAY_UNTIL_REBOOT with no new name: deleted at the next restart.
            System::Call 'kernel32::MoveFileExW(w r1, p 0, i 4)'
            ${Log} "moved $EXEPATH to $1, to be deleted at the next restart"
        ${Else}
            Delete "$1"
        ${EndIf}
    ${EndIf}
    Pop $9
    Pop $8
    Pop $7
    Pop $6
    Pop $5
    Pop $4
    Pop $3
    Pop $2
    Pop $1
FunctionEnd

Section "!${PRODUCT}" SecProgram
    SectionIn RO
    Call EndRunningProgram
    StrCpy $Scheduled 0
    ; Only what the installer put there, never the folder's other files.
    StrCpy $0 "$INSTDIR\Corvessa.exe"
    Call RemoveFile
    StrCpy $0 "$INSTDIR\README.txt"
    Call RemoveFile
    StrCpy $0 "$SMPROGRAMS\${SHORTCUT}"
    Call RemoveFile
    StrCpy $0 "$DESKTOP\${SHORTCUT}"
    Call RemoveFile
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ${Log} "deleted the uninstall entry HKLM\${UNINSTALL_KEY} (32-bit view)"
SectionEnd

; Kept unless asked: another program may read the same settings.
Section /o "同时删除连接设置" SecSettings
    DeleteRegKey HKLM "${SETTINGS_KEY}"
    ${Log} "deleted the settings HKLM\${SETTINGS_KEY} (32-bit view)"
SectionEnd

; Last: the uninstaller itself and the folder.
Section "-Uninstaller"
    Call MoveSelfAway
    ${If} $0 = 0
        ; Another volume than the temporary folder's: left for the next restart.
        StrCpy $0 $EXEPATH
        Call RemoveFile
    ${EndIf}
    ${If} $Scheduled = 1
        RMDir /REBOOTOK "$INSTDIR"
    ${Else}
        RMDir "$INSTDIR"
    ${EndIf}
    ${If} ${FileExists} "$INSTDIR\*.*"
        ${If} $Scheduled = 1
            ${Log} "the folder $INSTDIR is scheduled for deletion at the next restart"
        ${Else}
            ${Log} "kept the folder $INSTDIR: it holds files the install did not write"
        ${EndIf}
    ${Else}
        ${Log} "removed the folder $INSTDIR"
    ${EndIf}
    ${If} $Scheduled = 1
        ${Log} "a restart finishes the uninstall (exit code ${EXIT_RESTART_NEEDED})"
        MessageBox MB_OK|MB_ICONINFORMATION "${PRODUCT} 的部分文件正被别的程序使用，将在下次重新启动计算机时删除。" /SD IDOK
        SetErrorLevel ${EXIT_RESTART_NEEDED}
    ${EndIf}
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "程序、说明文件、卸载程序、快捷方式和“程序和功能”中的条目。"
    !insertmacro MUI_DESCRIPTION_TEXT ${SecSettings} "注册表 HKEY_LOCAL_MACHINE\SOFTWARE\Corvessa 中的服务器、端口、用户名、密码和自动连接设置。"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
    SetShellVarContext all
    SetRegView 32
    Call ReadLogOption
    Call IsAdmin
    StrCpy $Purge 0
    Call ReadOptions
    ${If} $Purge = 1
        SectionSetFlags ${SecSettings} ${SF_SELECTED}
    ${EndIf}
    Call ReadRegisteredDir
    ${If} $RegisteredDir == ""
    ${OrIf} $RegisteredDir != $INSTDIR
        ${If} $RegisteredDir == ""
            StrCpy $R9 "${PRODUCT} 没有安装在此计算机上：“程序和功能”中没有它的条目。什么也没有更改。"
        ${Else}
            StrCpy $R9 "此卸载程序（$EXEPATH）不属于 ${PRODUCT} 在“$RegisteredDir”中的安装：只有那个文件夹中的 uninstall.exe 能卸载它。什么也没有更改。"
        ${EndIf}
        !insertmacro Fail ${EXIT_NOT_INSTALLED_HERE}
    ${EndIf}
    Call EndRunningProgram
FunctionEnd
!endif
