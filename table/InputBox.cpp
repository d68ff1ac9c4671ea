#include "table/InputBox.h"

#include "platform/ui/WindowStyles.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

constexpr int BOX_WIDTH = 300;
constexpr int BOX_HEIGHT = 130;
constexpr QEvent::Type INPUTBOX_END_EVENT =
    static_cast<QEvent::Type>(QEvent::User + WM_INPUTBOX_END);

// Control rectangles as left, top, right, bottom.
QRect FromEdges(int left, int top, int right, int bottom) {
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// Whatever ends the wait, the owner gets its input back.
class OwnerDisabled {
public:
    explicit OwnerDisabled(QWidget* owner) : m_owner(owner) {
        if (m_owner)
            m_owner->setEnabled(false);
    }
    ~OwnerDisabled() {
        if (m_owner)
            m_owner->setEnabled(true);
    }

private:
    QWidget* m_owner;
};

} // namespace

CInputBox::CInputBox(QWidget* owner)
    : QWidget(owner, Qt::Window), m_nResult(IDCANCEL), m_pOwner(owner) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void CInputBox::OnCreate() {
    m_background = new QLabel(this);
    m_background->setGeometry(FromEdges(0, 0, 300, 130));
    m_prompt = new QLabel(m_strPrompt, this);
    m_prompt->setGeometry(FromEdges(10, 5, 280, 40));
    m_prompt->setWordWrap(true);
    m_prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_prompt->setTextFormat(Qt::PlainText);
    m_entry = new QLineEdit(this);
    m_entry->setGeometry(FromEdges(10, 50, 280, 70));
    m_entry->setAccessibleName(m_strPrompt);
    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setGeometry(FromEdges(100, 75, 180, 95));
    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelButton->setGeometry(FromEdges(195, 75, 275, 95));
    connect(m_okButton, &QPushButton::clicked, this, &CInputBox::OnOK);
    connect(m_cancelButton, &QPushButton::clicked, this, &CInputBox::OnCancel);
    connect(m_entry, &QLineEdit::textEdited, this, &CInputBox::RefuseTextBeyondWidth);

    m_entry->setText(m_strDefault);
    m_lastFittingText = m_strDefault;
    m_entry->setFocus();
}

int CInputBox::ShowModal(QString prompt, QString title, QString defaultText) {
    m_strDefault = std::move(defaultText);
    m_strPrompt = std::move(prompt);
    m_strTitle = std::move(title);
    setWindowTitle(m_strTitle);
    OnCreate();

    OwnerDisabled ownerDisabled(m_pOwner);
    PlaceOnOwner();
    show();
    activateWindow();
    m_entry->setFocus();
    repaint();

    QEventLoop loop;
    m_loop = &loop;
    qApp->installEventFilter(this);
    connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    loop.exec();
    qApp->removeEventFilter(this);
    m_loop = nullptr;

    hide();
    return m_nResult;
}

void CInputBox::DestroyWindow() {
    delete this;
}

// Centred on the owner's window, also where that leaves part of it off the screen.
void CInputBox::PlaceOnOwner() {
    resize(BOX_WIDTH, BOX_HEIGHT);
    if (!m_pOwner)
        return;
    const QRect owner = m_pOwner->frameGeometry();
    const int x = owner.left() + (owner.width()) / 2 - BOX_WIDTH / 2;
    const int y = owner.top() + (owner.height()) / 2 - BOX_HEIGHT / 2;
    move(x, y);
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
    if (event->type() == INPUTBOX_END_EVENT) {
        if (m_loop)
            m_loop->quit();
        return true;
    }
    return QWidget::event(event);
}

// The wait loop looks at every key of the thread: Enter is OK, Esc is Cancel,
// whichever control has the focus.
bool CInputBox::eventFilter(QObject* watched, QEvent* event) {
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

void CInputBox::closeEvent(QCloseEvent* event) {
    event->ignore();
    OnCancel();
}

// The field does not scroll: text wider than it is refused.
void CInputBox::RefuseTextBeyondWidth() {
    const int room =
        m_entry->width() - 2 * m_entry->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
    if (m_entry->fontMetrics().horizontalAdvance(m_entry->text()) <= room) {
        m_lastFittingText = m_entry->text();
        return;
    }
    const int cursor =
        m_entry->cursorPosition() - (m_entry->text().size() - m_lastFittingText.size());
    m_entry->setText(m_lastFittingText);
    m_entry->setCursorPosition(std::max(0, cursor));
}
