; The installer of Quillo 2 for Windows, made by makensis (cmake/WindowsInstaller.cmake passes the
; defines VERSION, PROGRAM, DATA, ICON and OUTFILE). It installs for the user who runs it, without
; administrator rights: the program into the user's Programs folder under Local AppData, a
; Start-menu shortcut, an entry in the installed programs with an uninstaller, and the child's
; book in %APPDATA%\Quillo 2, seeded with the uncoloured pages and the tune where none are there.
; The program's data folder is its current folder: the shortcut starts it in the book. Installing
; again, updating and uninstalling never touch the book. /S installs (and uninstalls) silently.
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user
!include "MUI2.nsh"

!define PRODUCT "Quillo 2"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define BOOK "$APPDATA\${PRODUCT}"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show
; Installed files take the time of their installation, so the installer holds no build times.
SetDateSave off

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "The Quillo 2 developers"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright The Quillo 2 developers, MIT licence"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_TEXT "${PRODUCT} is in the Start menu.$\r$\n$\r$\nThe child's book is kept in ${BOOK}."
!define MUI_UNCONFIRMPAGE_TEXT_TOP "${PRODUCT} will be removed. The child's book stays in ${BOOK}; delete that folder to remove the book as well."
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "Install"
  SetOutPath "$INSTDIR"
  File "/oname=Quillo.exe" "${PROGRAM}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; The book: only files that are not there yet.
  SetOverwrite off
  SetOutPath "${BOOK}\SaveQL02"
  File "${DATA}\SaveQL02\p*.QL2"
  SetOutPath "${BOOK}"
  File "${DATA}\quill2.mid"
  SetOverwrite on

  ; The shortcut's working folder is the output folder when it is made: the book.
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Quillo.exe" "" "$INSTDIR\Quillo.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Quillo.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Quillo 2 developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  DetailPrint "The child's book is kept in ${BOOK}."
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\Quillo.exe"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DetailPrint "The child's book stays in ${BOOK}."
SectionEnd
