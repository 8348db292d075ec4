#include "platform/comdlg/print_dialog.h"

#include "platform/comdlg/dialog_controls.h"
#include "platform/comdlg/print_dialog_layout.h"
#include "platform/gdi/display.h"
#include "platform/platform_texts.h"
#include "platform/user/dialog_template_builder.h"

namespace comdlg {
namespace {

using namespace print_layout;

constexpr WORD kPrintersId = 1056;
constexpr WORD kCopiesId = 1057;
constexpr WORD kOrientationId = 1058;
constexpr WORD kPaperId = 1059;

struct DialogData {
  Choice printers;
  Number copies;
  Choice orientation;
  Choice paper;
  std::vector<std::vector<std::string>> papers;  // of each printer
  std::vector<bool> makesCopies;                 // of each printer
  std::string notice;
  LPPRINTHOOKPROC hook = nullptr;
  LPARAM hookData = 0;
};

// The papers of the chosen printer, the first of them chosen.
void ShowPapersOf(DialogData& data, int printer) {
  data.paper.items = printer < static_cast<int>(data.papers.size()) ? data.papers[printer]
                                                                    : std::vector<std::string>();
  data.paper.chosen = 0;
  data.paper.firstShown = 0;
}

void DrawLabel(HDC dc, int top, const char* text) {
  DrawTextLine(dc, kMargin, top, kWidth - kMargin, text);
}

// The copies are offered only for a printer that makes them.
void OfferCopiesOf(HWND dialog, const DialogData& data, int printer) {
  const bool offered =
      printer >= static_cast<int>(data.makesCopies.size()) || data.makesCopies[printer];
  EnableWindow(GetDlgItem(dialog, kCopiesId), offered ? TRUE : FALSE);
}

// The border, the caption bar, the labels and the server's line; the rest are controls.
void PaintDialog(HWND dialog, const DialogData& data) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(dialog, &paint);
  DrawDialogFrame(dc, dialog, platform_texts::Text(platform_texts::kPrint).c_str());
  DrawLabel(dc, kPrintersTop, platform_texts::Text(platform_texts::kPrinter).c_str());
  DrawLabel(dc, kCopiesTop + (kCopiesHeight - kLineHeight) / 2,
            platform_texts::Text(platform_texts::kCopies).c_str());
  DrawLabel(dc, kOrientationTop, platform_texts::Text(platform_texts::kOrientation).c_str());
  DrawLabel(dc, kPaperTop, platform_texts::Text(platform_texts::kPaper).c_str());
  if (!data.notice.empty()) DrawLabel(dc, kNoticeTop, data.notice.c_str());
  EndPaint(dialog, &paint);
}

void Attach(HWND dialog, WORD id, void* value) {
  SetWindowLongPtrA(GetDlgItem(dialog, id), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(value));
}

INT_PTR CALLBACK PrintDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* data = reinterpret_cast<DialogData*>(lParam);
    SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
    Attach(dialog, kPrintersId, &data->printers);
    Attach(dialog, kCopiesId, &data->copies);
    Attach(dialog, kOrientationId, &data->orientation);
    Attach(dialog, kPaperId, &data->paper);
    OfferCopiesOf(dialog, *data, data->printers.chosen);
    // The hook's answer says where the focus goes, as the dialog's own would.
    if (data->hook != nullptr) return data->hook(dialog, message, wParam, data->hookData) != 0;
    return TRUE;  // the focus goes to the first control, the printers
  }
  // Windows' print hook sees each message first, and takes it with a non-zero answer (test:
  // PrintHookSeesTheMessagesFirstAndTakesThoseItAnswers).
  auto* hooked = reinterpret_cast<DialogData*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
  if (hooked != nullptr && hooked->hook != nullptr &&
      hooked->hook(dialog, message, wParam, lParam) != 0) {
    return TRUE;
  }
  switch (message) {
    case WM_PAINT:
      if (auto* data = reinterpret_cast<DialogData*>(GetWindowLongPtrA(dialog, GWLP_USERDATA))) {
        PaintDialog(dialog, *data);
      }
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == kPrintersId && HIWORD(wParam) == kValueChanged) {
        auto* data = reinterpret_cast<DialogData*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
        ShowPapersOf(*data, data->printers.chosen);
        InvalidateRect(GetDlgItem(dialog, kPaperId), nullptr, FALSE);
        OfferCopiesOf(dialog, *data, data->printers.chosen);
        return TRUE;
      }
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

user::DialogTemplateBuilder PrintDialogTemplate() {
  user::DialogTemplateBuilder made(WS_POPUP | DS_CENTER, kWidth / 2, kHeight / 2,
                                   platform_texts::Text(platform_texts::kPrint));
  const int listWidth = kWidth - kMargin - kControlsLeft;
  made.AddControl(kChoiceListClass, WS_TABSTOP,
                  DialogUnits(kControlsLeft, kPrintersTop, listWidth, kPrintersHeight),
                  kPrintersId);
  made.AddControl(kNumberClass, WS_TABSTOP,
                  DialogUnits(kControlsLeft, kCopiesTop, kCopiesWidth, kCopiesHeight), kCopiesId);
  made.AddControl(
      kChoiceListClass, WS_TABSTOP,
      DialogUnits(kControlsLeft, kOrientationTop, kOrientationWidth, kOrientationHeight),
      kOrientationId);
  made.AddControl(kChoiceListClass, WS_TABSTOP,
                  DialogUnits(kControlsLeft, kPaperTop, kPaperWidth, kPaperHeight), kPaperId);
  AddDefaultAndCancelButtons(made, kWidth, kButtonsTop,
                             platform_texts::Text(platform_texts::kPrint).c_str());
  return made;
}

}  // namespace

PrintAnswer RunPrintDialog(HWND owner, PrintSettings& settings) {
  RegisterDialogControls();
  DialogData data;
  data.printers.items = settings.printers;
  data.printers.chosen = settings.printer;
  if (settings.printer >= kPrinterRows)
    data.printers.firstShown = settings.printer - kPrinterRows + 1;
  data.copies.value = settings.copies < data.copies.minimum   ? data.copies.minimum
                      : settings.copies > data.copies.maximum ? data.copies.maximum
                                                              : settings.copies;
  data.orientation.items = {platform_texts::Text(platform_texts::kPortrait),
                            platform_texts::Text(platform_texts::kLandscape)};
  data.orientation.chosen = settings.landscape ? 1 : 0;
  data.papers = settings.papers;
  ShowPapersOf(data, settings.printer);
  if (settings.paper >= 0 && settings.paper < static_cast<int>(data.paper.items.size())) {
    data.paper.chosen = settings.paper;
  }
  data.makesCopies = settings.makesCopies;
  data.notice = settings.notice;
  data.hook = settings.hook;
  data.hookData = settings.hookData;

  const user::DialogTemplateBuilder dialogTemplate = PrintDialogTemplate();
  const INT_PTR result = DialogBoxIndirectParamA(nullptr, dialogTemplate.Get(), owner,
                                                 PrintDialogProc, reinterpret_cast<LPARAM>(&data));
  if (result == IDCANCEL) return PrintAnswer::Cancel;
  if (result != IDOK) return PrintAnswer::Failed;
  settings.printer = data.printers.chosen;
  settings.copies = data.copies.value;
  settings.landscape = data.orientation.chosen == 1;
  settings.paper = data.paper.chosen;
  return PrintAnswer::Print;
}

}  // namespace comdlg
