#include "window/InputBox.h"

#include "platform/ui/WindowStyles.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QValidator>
#include <QWindow>

namespace {

constexpr int BOX_WIDTH = 300;
constexpr int BOX_HEIGHT = 130;
constexpr QEvent::Type INPUTBOX_END_EVENT =
    static_cast<QEvent::Type>(QEvent::User + WM_INPUTBOX_END);

// The line edit's own space between its frame and its text.
constexpr int LINE_EDIT_TEXT_MARGIN = 2;

// Control rectangles as left, top, right, bottom, the right and bottom edges outside.
QRect FromEdges(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

// The field does not scroll: a text wider than its inside, cursor included, is refused.
class FitsWidthValidator : public QValidator {
public:
    explicit FitsWidthValidator(QLineEdit* edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString& input, int&) const override {
        const QMargins margins = m_edit->textMargins();
        const int frame =
            m_edit->hasFrame()
                ? m_edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_edit)
                : 0;
        const int room = m_edit->width() - 2 * frame - 2 * LINE_EDIT_TEXT_MARGIN - margins.left() -
                         margins.right();
        return m_edit->fontMetrics().horizontalAdvance(input) < room ? Acceptable : Invalid;
    }

private:
    QLineEdit* m_edit;
};

} // namespace

CInputBox::CInputBox(QWidget* owner)
    : QWidget(owner, Qt::Dialog), m_nResult(IDCANCEL), m_pOwner(owner) {
    // Asks for a caption with a close box only: no minimise or maximise box,
    // no resizing. A dialog of its owner to the window manager, so that one
    // that still offers to minimise it takes the owner along, rather than
    // leave the owner waiting for a box nobody sees.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

// Focus moves by click only: the wait loop does no dialog keys, so Tab and
// the arrows leave the focus where it is.
void CInputBox::OnCreate() {
    m_background = new QLabel(this);
    m_background->setGeometry(FromEdges(0, 0, 300, 130));
    m_prompt = new QLabel(m_strPrompt, this);
    m_prompt->setGeometry(FromEdges(10, 5, 280, 40));
    m_prompt->setTextFormat(Qt::PlainText);
    m_prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_prompt->setWordWrap(true);
    m_entry = new QLineEdit(this);
    m_entry->setGeometry(FromEdges(10, 50, 280, 70));
    m_entry->setValidator(new FitsWidthValidator(m_entry));
    m_entry->setAccessibleName(m_strPrompt);
    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setGeometry(FromEdges(100, 75, 180, 95));
    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelButton->setGeometry(FromEdges(195, 75, 275, 95));
    for (QWidget* control : {static_cast<QWidget*>(m_entry), static_cast<QWidget*>(m_okButton),
                             static_cast<QWidget*>(m_cancelButton)})
        control->setFocusPolicy(Qt::ClickFocus);
    connect(m_okButton, &QPushButton::clicked, this, &CInputBox::OnOK);
    connect(m_cancelButton, &QPushButton::clicked, this, &CInputBox::OnCancel);

    m_entry->setText(m_strDefault);
    m_entry->setFocus();
}

int CInputBox::ShowModal(QString prompt, QString title, QString defaultText) {
    m_strDefault = std::move(defaultText);
    m_strPrompt = std::move(prompt);
    m_strTitle = std::move(title);
    setWindowTitle(m_strTitle);
    OnCreate();

    // The owner takes no input while the box waits, yet keeps its look: a
    // disabled owner would grey every control it holds. Hiding the box ends it.
    setWindowModality(Qt::WindowModal);
    m_entry->selectAll(); // typing replaces the default answer
    PlaceOnOwner();
    show();
    raise();
    activateWindow();
    repaint();
    Wait();
    hide();
    return m_nResult;
}

void CInputBox::DestroyWindow() {
    delete this;
}

// A window manager tells a window's frame only once it shows the window; the
// owner's frame is the first guess, and the box fits again to its own.
void CInputBox::PlaceOnOwner() {
    create();
    windowHandle()->installEventFilter(this);
    const QWindow* owner = m_pOwner->window()->windowHandle();
    FitToFrame(owner ? owner->frameMargins() : QMargins());
}

// 300 by 130 outside, the frame taken off the client, the box's centre on the
// owner's centre, whether or not that is on a screen.
void CInputBox::FitToFrame(const QMargins& frame) {
    m_frame = frame;
    const QRect owner = m_pOwner->frameGeometry();
    setFixedSize(BOX_WIDTH - frame.left() - frame.right(),
                 BOX_HEIGHT - frame.top() - frame.bottom());
    move(owner.left() + owner.width() / 2 - BOX_WIDTH / 2,
         owner.top() + owner.height() / 2 - BOX_HEIGHT / 2);
}

void CInputBox::Wait() {
    QEventLoop loop;
    m_loop = &loop;
    qApp->installEventFilter(this);
    loop.exec(); // also left when the application quits, the result as it stands (IDCANCEL until
                 // OK)
    qApp->removeEventFilter(this);
    m_loop = nullptr;
}

void CInputBox::OnOK() {
    m_nResult = IDOK;
    m_strResult = m_entry->text();
    PostEnd();
}

void CInputBox::OnCancel() {
    m_nResult = IDCANCEL;
    m_strResult.clear();
    PostEnd();
}

void CInputBox::PostEnd() {
    QCoreApplication::postEvent(this, new QEvent(INPUTBOX_END_EVENT));
}

bool CInputBox::event(QEvent* event) {
    if (event->type() != INPUTBOX_END_EVENT)
        return QWidget::event(event);
    if (m_loop)
        m_loop->quit();
    return true;
}

// Every key of the thread passes here while the box waits: Enter is OK and
// Esc is Cancel, whichever window or control has the focus. The box's own
// window passes here too, to tell when the frame is known.
bool CInputBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == windowHandle() &&
        windowHandle()->frameMargins() != m_frame)
        FitToFrame(windowHandle()->frameMargins());
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnOK();
            return true;
        }
        if (key == Qt::Key_Escape) {
            OnCancel();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The close box asks; the answer is Cancel and the window stays until destroyed.
void CInputBox::closeEvent(QCloseEvent* event) {
    event->ignore();
    OnCancel();
}
