// The next-answer hook: a queue of answers that modal dialogs take in place of their modal loop.
#include "common/DialogHook.h"

#include <QDialog>

#include <deque>

namespace {

std::deque<TNextAnswer::TAnswerer>& Answers() {
    static std::deque<TNextAnswer::TAnswerer> answers;
    return answers;
}

// Shows the dialog modal, as exec() does but without the loop, for as long as it lives; a
// dialog that refused to close, or an answer that threw, still leaves the screen at the end.
class TShownModal {
public:
    explicit TShownModal(QDialog& dialog)
        : Dialog(dialog)
        , WasModal(dialog.testAttribute(Qt::WA_ShowModal)) {
        Dialog.setAttribute(Qt::WA_ShowModal, true);
        Dialog.setResult(mrNone);
        Dialog.show();
    }
    ~TShownModal() {
        Dialog.hide();
        Dialog.setAttribute(Qt::WA_ShowModal, WasModal);
    }
    TShownModal(const TShownModal&) = delete;
    TShownModal& operator=(const TShownModal&) = delete;

private:
    QDialog& Dialog;
    bool WasModal;
};

} // namespace

void TNextAnswer::Queue(int result) {
    Queue([result](QDialog& dialog) { dialog.done(result); });
}

void TNextAnswer::Queue(TAnswerer answerer) {
    Answers().push_back(std::move(answerer));
}

int TNextAnswer::Pending() {
    return static_cast<int>(Answers().size());
}

void TNextAnswer::Clear() {
    Answers().clear();
}

int ExecModal(QDialog& dialog) {
    if (Answers().empty())
        return dialog.exec();
    // Taken before it acts, so that a dialog it opens takes the answer after it.
    const TNextAnswer::TAnswerer answerer = std::move(Answers().front());
    Answers().pop_front();
    const TShownModal shown(dialog);
    answerer(dialog);
    if (dialog.isVisible())
        dialog.close();
    return dialog.result();
}
