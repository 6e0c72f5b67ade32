; The setup of Orvella Studio: one file that installs the editor for the
; current user, without administrator rights, and an uninstaller that leaves
; the user's own files and settings where they are.
;
;   makensis -INPUTCHARSET UTF8 -DPRODUCT=product.nsh -DEDITOR=OrvellaStudio.exe
;            -DICON=studio.ico -DOUTFILE=setup.exe orvella.nsi
;
; product.nsh (made by CMake) defines VERSION, VERSION_NUMBERS, PUBLISHER,
; COPYRIGHT, SITE and the association's kProjectExtension, kProjectClass,
; kProjectTypeName and kProjectIconIndex, read from the editor's own header.

Unicode true
; Wine on 64-bit-only machines cannot start the default 32-bit stub.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel user

!include "${PRODUCT}"
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define EDITOR_FILE "OrvellaStudio.exe"
!define UNINSTALLER_FILE "uninstall.exe"
!define SHORTCUT "Orvella Studio.lnk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvella"
!define CLASSES "Software\Classes"

; Exit codes of a silent run, for those who deploy it.
!define EXIT_TARGET 2    ; the folder cannot be written or the disk is too small
!define EXIT_RUNNING 3   ; the editor is running and was not closed

Name "Orvella Studio"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Orvella"
; An upgrade goes into the folder of the installed version.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Orvella Studio ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!define MUI_WELCOMEPAGE_TEXT "Программа установит Orvella Studio ${VERSION}: редактор меню автозапуска для CD и DVD.$\r$\n$\r$\nУстановка идёт только для вас и не требует прав администратора. Если Orvella Studio уже установлена, она будет обновлена в той же папке, ваши проекты и настройки сохранятся.$\r$\n$\r$\nНажмите «Далее», чтобы продолжить."
!insertmacro MUI_PAGE_WELCOME
; Our own checks with our own words, also when the disk is too small.
!define MUI_DIRECTORYPAGE_VERIFYONLEAVE
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EDITOR_FILE}"
!define MUI_FINISHPAGE_RUN_TEXT "Запустить Orvella Studio"
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "Orvella Studio будет удалена с компьютера. Ваши проекты, папка «Документы\Orvella» и настройки программы (HKEY_CURRENT_USER\Software\Orvella) останутся на месте."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Russian"

VIProductVersion "${VERSION_NUMBERS}"
VIFileVersion "${VERSION_NUMBERS}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "Orvella Studio"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка Orvella Studio ${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "${COPYRIGHT}"

; --- checks shared by the pages and the silent run ------------------------------

; Leaves in $R9 the nearest folder of $INSTDIR that exists ("" for none).
!macro NearestFolder
  StrCpy $R9 "$INSTDIR"
  ${DoWhile} $R9 != ""
    ${If} ${FileExists} "$R9\*.*"
      ${ExitDo}
    ${EndIf}
    ${GetParent} "$R9" $R8
    ${If} $R8 == $R9
      StrCpy $R9 ""
    ${Else}
      StrCpy $R9 $R8
    ${EndIf}
  ${Loop}
!macroend

; $R0: "" when $INSTDIR can take the program, else the message that says why.
; A folder made only for the check is removed again.
Function CheckTarget
  StrCpy $R0 ""
  ; Write rights: a folder and a file made and removed again.
  StrCpy $R6 "0"
  ${IfNot} ${FileExists} "$INSTDIR\*.*"
    StrCpy $R6 "1"
  ${EndIf}
  ; (Testing the error flag clears it: one test per step.)
  ClearErrors
  CreateDirectory "$INSTDIR"
  ${IfNot} ${Errors}
    FileOpen $R7 "$INSTDIR\orvella-setup.tmp" w
    ${IfNot} ${Errors}
      FileClose $R7
      Delete "$INSTDIR\orvella-setup.tmp"
      StrCpy $R7 "written"
    ${EndIf}
  ${EndIf}
  ${If} $R7 != "written"
    StrCpy $R0 "Нет прав на запись в папку «$INSTDIR».$\r$\nВыберите другую папку, например «$LOCALAPPDATA\Programs\Orvella»."
  ${EndIf}
  ${If} $R6 == "1"
    RMDir "$INSTDIR"
  ${EndIf}
  ${If} $R0 != ""
    Return
  ${EndIf}
  ; Free space against what the files need (kilobytes; 64-bit arithmetic).
  !insertmacro NearestFolder
  SectionGetSize 0 $R1
  ${If} $R9 != ""
    System::Call 'kernel32::GetDiskFreeSpaceExW(w R9, *l .R2, p 0, p 0) i .R3'
    ${If} $R3 <> 0
      System::Int64Op $R2 / 1024
      Pop $R2
      System::Int64Op $R2 < $R1
      Pop $R3
      ${If} $R3 <> 0
        System::Int64Op $R1 / 1024
        Pop $R4
        IntOp $R4 $R4 + 1
        System::Int64Op $R2 / 1024
        Pop $R5
        StrCpy $R0 "На диске недостаточно места для папки «$INSTDIR»: нужно $R4 МБ, свободно $R5 МБ.$\r$\nОсвободите место на диске или выберите другую папку."
      ${EndIf}
    ${EndIf}
  ${EndIf}
FunctionEnd

; $R0: "1" while the installed editor runs. A running program's file cannot
; be opened for writing; a missing file is never created here.
!macro EditorRunningCheck un
Function ${un}EditorRunning
  StrCpy $R0 "0"
  ${If} ${FileExists} "$INSTDIR\${EDITOR_FILE}"
    ClearErrors
    FileOpen $R1 "$INSTDIR\${EDITOR_FILE}" a
    ${If} ${Errors}
      StrCpy $R0 "1"
    ${Else}
      FileClose $R1
    ${EndIf}
  ${EndIf}
FunctionEnd

; Asks to close the editor until it is closed (Повтор) or the user gives up
; (Отмена: the run ends, nothing changed). A silent run gives up at once.
Function ${un}WaitForEditor
  ${Do}
    Call ${un}EditorRunning
    ${If} $R0 != "1"
      ${ExitDo}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Orvella Studio сейчас запущена из папки «$INSTDIR».$\r$\nЗакройте её (сохранив проекты) и нажмите «Повтор», или нажмите «Отмена»." /SD IDCANCEL IDRETRY again
    SetErrorLevel ${EXIT_RUNNING}
    Quit
    again:
  ${Loop}
FunctionEnd
!macroend
!insertmacro EditorRunningCheck ""
!insertmacro EditorRunningCheck "un."

Function DirectoryLeave
  Call CheckTarget
  ${If} $R0 != ""
    MessageBox MB_OK|MB_ICONEXCLAMATION "$R0"
    Abort
  ${EndIf}
  Call WaitForEditor
FunctionEnd

; --- install ------------------------------------------------------------------------

Section "Orvella Studio" SecProgram
  SectionIn RO
  ; A silent run has seen no page: the same checks, and a code instead of a question.
  ${If} ${Silent}
    Call CheckTarget
    ${If} $R0 != ""
      SetErrorLevel ${EXIT_TARGET}
      Quit
    ${EndIf}
  ${EndIf}
  Call WaitForEditor

  SetOutPath "$INSTDIR"
  File "/oname=${EDITOR_FILE}" "${EDITOR}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER_FILE}"

  CreateShortCut "$SMPROGRAMS\${SHORTCUT}" "$INSTDIR\${EDITOR_FILE}" "" "$INSTDIR\${EDITOR_FILE}" 0

  ; The project files' association, as the editor writes it at every start.
  WriteRegStr HKCU "${CLASSES}\${kProjectExtension}" "" "${kProjectClass}"
  WriteRegStr HKCU "${CLASSES}\${kProjectClass}" "" '${kProjectTypeName}'
  WriteRegStr HKCU "${CLASSES}\${kProjectClass}\DefaultIcon" "" "$INSTDIR\${EDITOR_FILE}, ${kProjectIconIndex}"
  WriteRegExpandStr HKCU "${CLASSES}\${kProjectClass}\shell\open\command" "" '"$INSTDIR\${EDITOR_FILE}" "%1"'
  ; SHCNE_ASSOCCHANGED: Explorer shows the new icon at once.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Orvella Studio"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${SITE}/soft/?id=007"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EDITOR_FILE},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER_FILE}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER_FILE}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/M=${EDITOR_FILE} /S=0K /G=0" $0 $1 $2
  ${GetSize} "$INSTDIR" "/M=${UNINSTALLER_FILE} /S=0K /G=0" $3 $1 $2
  IntOp $0 $0 + $3
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "Ярлык на рабочем столе" SecDesktop
  CreateShortCut "$DESKTOP\${SHORTCUT}" "$INSTDIR\${EDITOR_FILE}" "" "$INSTDIR\${EDITOR_FILE}" 0
SectionEnd

; --- uninstall ----------------------------------------------------------------------

Section "Uninstall"
  Call un.WaitForEditor

  Delete "$INSTDIR\${EDITOR_FILE}"
  Delete "$INSTDIR\${UNINSTALLER_FILE}"
  ; Only when empty: what the user keeps there stays.
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${SHORTCUT}"
  Delete "$DESKTOP\${SHORTCUT}"

  ; The association only while it still opens this installation's editor.
  ReadRegStr $0 HKCU "${CLASSES}\${kProjectClass}\shell\open\command" ""
  ${If} $0 == '"$INSTDIR\${EDITOR_FILE}" "%1"'
    DeleteRegKey HKCU "${CLASSES}\${kProjectClass}"
    ReadRegStr $1 HKCU "${CLASSES}\${kProjectExtension}" ""
    ${If} $1 == "${kProjectClass}"
      DeleteRegKey HKCU "${CLASSES}\${kProjectExtension}"
    ${EndIf}
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  ${EndIf}

  ; The entry only while it describes this installation.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == "$INSTDIR"
  ${OrIf} $0 == ""
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${EndIf}
SectionEnd
