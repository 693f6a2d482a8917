; The Windows installer of Corvessa: puts Corvessa.exe into the 32-bit Program Files folder, stores
; the connection settings the program shows, and registers the uninstaller with Programs and
; Features. Built on Linux by scripts/make-setup.sh, which passes:
;   VERSION  the program's four-part version    PROGRAM  the built Corvessa.exe
;   TEXTS    the folder of the Windows texts    ICON     the program's icon
;   OUTFILE  the setup to write
;
; Silent use: Corvessa-<version>-setup.exe /S [/SERVER=..] [/PORT=..] [/USERNAME=..] [/AUTO=0|1]
; An option that is not given leaves the stored value as it is. There is no password option on
; purpose: every user of the machine can read a command line. The uninstaller takes /S and /PURGE
; (also remove the settings). Exit codes besides NSIS's own 0 (done), 1 (cancelled) and 2:
!define EXIT_BAD_OPTION 2       ; an option the program could not show; nothing was changed
!define EXIT_RUNNING 3          ; Corvessa runs: Windows locks its exe; nothing was changed
!define EXIT_NEWER_INSTALLED 4  ; a newer version is installed; nothing was changed
!define EXIT_NOT_ADMIN 740      ; ERROR_ELEVATION_REQUIRED

Unicode true
ManifestSupportedOS all
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include MUI2.nsh
!include nsDialogs.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh

; ---- Signing: make-setup.sh defines SIGN, the script that signs a file in place (or attaches a
; release's signature to it), when the release is signed. Signing is the last step on each file makensis writes: makensis runs its
; !uninstfinalize and !finalize commands in the order they are written, so every other one
; (such as a change to the uninstaller) goes above this block.
!ifdef SIGN
!uninstfinalize '"${SIGN}" "%1" uninstall.exe' = 0
!finalize '"${SIGN}" "%1" setup.exe' = 0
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

Name "${PRODUCT}"
Caption "${PRODUCT} ${VERSION} 安装"
UninstallCaption "${PRODUCT} ${VERSION} 卸载"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES32\Corvessa"
; A new version goes where the last one went.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"

Var Server
Var Port
Var Username
Var Password
Var Auto
; Which settings the silent installer writes: each one given as an option. The settings page
; writes all five.
Var WriteServer
Var WritePort
Var WriteUsername
Var WritePassword
Var WriteAuto

Var ServerField
Var PortField
Var UsernameField
Var PasswordField
Var AutoBox

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING
!define MUI_COMPONENTSPAGE_SMALLDESC

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
Page custom SettingsPage SettingsPageLeave
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "SimpChinese"

VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileDescription" "${PRODUCT} 安装程序"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "LegalCopyright" "${COPYRIGHT}"

; ---- Checks shared by the installer and the uninstaller

; FindProgram: $0 = the program's main window, or 0. The program sets its title from code page
; 936 bytes, and the system keeps what the active code page makes of them: look for that text.
!macro FindProgram prefix
Function ${prefix}FindProgram
    Push $1
    Push $2
    System::Alloc 64
    Pop $1
    System::Call 'kernel32::WideCharToMultiByte(i ${PROGRAM_CODE_PAGE}, i 0, w "${MAIN_TITLE}", i -1, p r1, i 64, p 0, p 0)'
    System::Call 'kernel32::MultiByteToWideChar(i 0, i 0, p r1, i -1, w .r2, i ${NSIS_MAX_STRLEN})'
    System::Free $1
    FindWindow $0 "${DIALOG_CLASS}" "$2"
    Pop $2
    Pop $1
FunctionEnd
!macroend
!insertmacro FindProgram ""
!insertmacro FindProgram "un."

; ProgramFileLocked: $0 = 1 when the installed program's file cannot be opened for writing, as
; Windows refuses while it runs, also in another user's session, whose windows FindWindow
; cannot see; else 0. Opened without writing, the file stays as it is.
!macro ProgramFileLocked prefix
Function ${prefix}ProgramFileLocked
    Push $1
    StrCpy $0 0
    ${If} ${FileExists} "$INSTDIR\Corvessa.exe"
        ClearErrors
        FileOpen $1 "$INSTDIR\Corvessa.exe" a
        ${If} ${Errors}
            StrCpy $0 1
        ${Else}
            FileClose $1
        ${EndIf}
    ${EndIf}
    Pop $1
FunctionEnd
!macroend
!insertmacro ProgramFileLocked ""
!insertmacro ProgramFileLocked "un."

; EndRunningProgram: returns once Corvessa does not run. Until then the user is asked to end it;
; a silent run, or a user who cancels, ends with EXIT_RUNNING before anything is changed.
!macro EndRunningProgram prefix
Function ${prefix}EndRunningProgram
    Push $0
    ${Do}
        Call ${prefix}FindProgram
        ${If} $0 = 0
            Call ${prefix}ProgramFileLocked
            ${If} $0 = 0
                ${Break}
            ${EndIf}
        ${EndIf}
        ${IfNot} ${Silent}
        ${AndIf} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PRODUCT} 正在运行（它的窗口可能已隐藏，按 Ctrl+F4 可显示；也可能是另一位已登录的用户在运行它）。$\r$\n$\r$\n请先点击窗口右上角的“关”退出它，然后点击“重试”。" IDRETRY`
            ${Continue}
        ${EndIf}
        SetErrorLevel ${EXIT_RUNNING}
        Quit
    ${Loop}
    Pop $0
FunctionEnd
!macroend
!insertmacro EndRunningProgram ""
!insertmacro EndRunningProgram "un."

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

; ---- Options of a silent (or any) run

; FindOption: $0 an option's name with its "=", or a flag. When the command line holds it, $1 = 1
; and $0 = what follows the name (the last one given wins); else $1 = 0. The command line is split
; as Windows programs split theirs, so that "/SERVER=a b" and /SERVER="a b" both give a b, and a
; value may hold a "/".
!macro FindOption prefix
Function ${prefix}FindOption
    Push $2
    Push $3
    Push $4
    Push $5
    Push $6
    Push $7
    Push $8
    StrCpy $7 $0
    StrLen $6 $7
    StrCpy $1 0
    StrCpy $8 ""
    System::Call 'kernel32::GetCommandLineW() p .r2'
    System::Call 'shell32::CommandLineToArgvW(p r2, *i 0 r3) p .r2'
    IntOp $3 $3 - 1
    ${For} $4 1 $3
        IntOp $5 $4 * ${NSIS_PTR_SIZE}
        IntOp $5 $2 + $5
        System::Call '*$5(p .r5)'
        System::Call 'kernel32::lstrcpynW(w .r5, p r5, i ${NSIS_MAX_STRLEN})'
        StrCpy $0 $5 $6
        ${If} $0 == $7
            StrCpy $8 $5 "" $6
            StrCpy $1 1
        ${EndIf}
    ${Next}
    StrCpy $0 $8
    System::Call 'kernel32::LocalFree(p r2)'
    Pop $8
    Pop $7
    Pop $6
    Pop $5
    Pop $4
    Pop $3
    Pop $2
FunctionEnd
!macroend
!insertmacro FindOption ""
!insertmacro FindOption "un."

; ReadOption: FindOption for the installer's options.
!macro ReadOption option
    StrCpy $0 "${option}"
    Call FindOption
!macroend

; TakeOption: an option that gives a setting: checked by the function check, then taken.
!macro TakeOption option check name variable flag
    !insertmacro ReadOption "${option}"
    ${If} $1 = 1
        StrCpy $1 "${name}"
        Call ${check}
        ${If} $R9 != ""
            Call RefuseOption
        ${EndIf}
        StrCpy ${variable} $0
        StrCpy ${flag} 1
    ${EndIf}
!macroend

; RefuseOption: ends the run before anything is changed; $R9 says why.
Function RefuseOption
    MessageBox MB_OK|MB_ICONSTOP "$R9" /SD IDOK
    SetErrorLevel ${EXIT_BAD_OPTION}
    Quit
FunctionEnd

Function ReadOptions
    !insertmacro TakeOption "/SERVER=" CheckText "服务器" $Server $WriteServer
    !insertmacro TakeOption "/PORT=" CheckPort "端口" $Port $WritePort
    !insertmacro TakeOption "/USERNAME=" CheckText "用户名" $Username $WriteUsername
    !insertmacro ReadOption "/AUTO="
    ${If} $1 = 1
        ${If} $0 S!= "0"
        ${AndIf} $0 S!= "1"
            StrCpy $R9 "/AUTO= 只能是 0 或 1，而不是“$0”。"
            Call RefuseOption
        ${EndIf}
        StrCpy $Auto $0
        StrCpy $WriteAuto 1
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

!macro WriteSetting name variable flag
    ${If} ${flag} = 1
        WriteRegStr HKLM "${SETTINGS_KEY}" "${name}" "${variable}"
    ${EndIf}
!macroend

Section "!${PRODUCT}" SecProgram
    SectionIn RO
    ; The program may have been started since the first look; Windows would refuse its file.
    Call EndRunningProgram

    SetOutPath "$INSTDIR"
    File "/oname=Corvessa.exe" "${PROGRAM}"
    File "/oname=README.txt" "${TEXTS}/README.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${SHORTCUT}" "$INSTDIR\Corvessa.exe"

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
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "桌面快捷方式" SecDesktop
    CreateShortcut "$DESKTOP\${SHORTCUT}" "$INSTDIR\Corvessa.exe"
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "程序、说明文件和“开始”菜单中的快捷方式（所有用户）。"
    !insertmacro MUI_DESCRIPTION_TEXT ${SecDesktop} "在所有用户的桌面上放一个快捷方式。"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; ---- Start

Function .onInit
    SetShellVarContext all
    SetRegView 32

    UserInfo::GetAccountType
    Pop $0
    ${If} $0 != "Admin"
        MessageBox MB_OK|MB_ICONSTOP "安装 ${PRODUCT} 需要管理员权限。" /SD IDOK
        SetErrorLevel ${EXIT_NOT_ADMIN}
        Quit
    ${EndIf}

    ; The stored settings fill the settings page; options given on the command line win.
    ReadRegStr $Server HKLM "${SETTINGS_KEY}" "Server"
    ReadRegStr $Port HKLM "${SETTINGS_KEY}" "Port"
    ReadRegStr $Username HKLM "${SETTINGS_KEY}" "Username"
    ReadRegStr $Password HKLM "${SETTINGS_KEY}" "Password"
    ReadRegStr $Auto HKLM "${SETTINGS_KEY}" "Auto"
    ${If} $Auto S!= "1"
        StrCpy $Auto 0
    ${EndIf}
    Call ReadOptions

    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
    ${If} $0 != ""
        ${VersionCompare} $0 "${VERSION}" $1
        ${If} $1 = 1
            MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
                "已安装较新的版本 $0。要用版本 ${VERSION} 替换它吗？" /SD IDNO IDYES +3
            SetErrorLevel ${EXIT_NEWER_INSTALLED}
            Quit
        ${EndIf}
    ${EndIf}

    Call EndRunningProgram

    ; The program's texts are code page 936 bytes: elsewhere they come out garbled.
    System::Call 'kernel32::GetACP() i .r0'
    ${If} $0 <> ${PROGRAM_CODE_PAGE}
        MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION \
            "此计算机的“非 Unicode 程序的语言”不是简体中文（代码页 $0，而不是 936），${PRODUCT} 的文字将显示为乱码。$\r$\n更改方法：设置或控制面板中的“区域” → “管理” → “更改系统区域设置”，选择“中文(简体，中国)”，然后重新启动计算机。$\r$\n$\r$\nThe language for non-Unicode programs of this computer is not Chinese (code page $0, not 936): the texts of ${PRODUCT} will be garbled. To change it, open Region settings, Administrative, $\"Language for non-Unicode programs$\", Change system locale, choose Chinese (Simplified, PRC) and restart the computer.$\r$\n$\r$\n仍要继续安装吗？ Continue anyway?" \
            /SD IDOK IDOK +2
        Quit
    ${EndIf}

    ; A desktop shortcut made by an earlier install stays offered.
    ${If} ${FileExists} "$DESKTOP\${SHORTCUT}"
        SectionSetFlags ${SecDesktop} ${SF_SELECTED}
    ${EndIf}
FunctionEnd

; ---- Uninstall

Section "!un.${PRODUCT}" UnSecProgram
    SectionIn RO
    Call un.EndRunningProgram
    ; Only what the installer put there: a folder the user chose may hold other files.
    Delete "$INSTDIR\Corvessa.exe"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${SHORTCUT}"
    Delete "$DESKTOP\${SHORTCUT}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

; Kept unless asked: another program may read the same settings.
Section /o "un.同时删除连接设置" UnSecSettings
    DeleteRegKey HKLM "${SETTINGS_KEY}"
SectionEnd

!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${UnSecProgram} "程序、说明文件、快捷方式和“程序和功能”中的条目。"
    !insertmacro MUI_DESCRIPTION_TEXT ${UnSecSettings} "注册表 HKEY_LOCAL_MACHINE\SOFTWARE\Corvessa 中的服务器、端口、用户名、密码和自动连接设置。"
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END

Function un.onInit
    SetShellVarContext all
    SetRegView 32
    StrCpy $0 "/PURGE"
    Call un.FindOption
    ${If} $1 = 1
    ${AndIf} $0 == ""
        SectionSetFlags ${UnSecSettings} ${SF_SELECTED}
    ${EndIf}
    Call un.EndRunningProgram
FunctionEnd
