#include "platform/ui/DialogWindow.h"

#include "platform/ui/GridCtrl.h"
#include "platform/ui/IpAddressCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/SystemMenu.h"
#include "platform/ui/TemplateFont.h"
#include "platform/ui/WindowStyles.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimerEvent>
#include <QWindow>

#include <algorithm>

DialogWindow::DialogWindow(const DialogTemplate& dialogTemplate, QWidget* parent)
    : QDialog(parent), m_template(dialogTemplate) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_template.style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setWindowTitle(QString::fromLatin1(m_template.caption));
    setFont(TemplateFont(m_template.fontFace, m_template.pointSize));
    m_baseUnits = BaseUnitsOf(font());
    const QRect client =
        ToQRect(DialogUnitsToPixels(0, 0, m_template.cx, m_template.cy, m_baseUnits));
    resize(client.size());
    if (!(m_template.style & WS_THICKFRAME))
        setFixedSize(client.size());
    if (m_template.style & WS_SYSMENU) {
        // Alt+Space where no window manager takes it, Shift+F10 everywhere,
        // since a window manager keeps Alt+Space for its own menu. The Menu
        // key arrives as a keyboard context-menu request (eventFilter).
        for (const QKeySequence& keys :
             {QKeySequence(Qt::ALT | Qt::Key_Space), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
            auto* openMenu = new QShortcut(keys, this);
            connect(openMenu, &QShortcut::activated, this,
                    [this] { ShowSystemMenu(mapToGlobal(QPoint(0, 0))); });
        }
    }
}

DialogWindow::~DialogWindow() = default;

void DialogWindow::Create() {
    if (m_created)
        return;
    m_created = true;
    BuildControls();
    const bool defaultFocus = OnInitDialog();
    if (m_template.style & WS_VISIBLE)
        show();
    if (defaultFocus) {
        // The first tab stop in template order takes the focus.
        for (const ControlTemplate& control : m_template.controls) {
            QWidget* widget = m_controls.value(control.id);
            if (widget && (control.style & WS_TABSTOP) && widget->isVisibleTo(this)) {
                widget->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
}

int DialogWindow::DoModal() {
    Create();
    if (m_ended)
        return result(); // ended while it initialised
    return exec();
}

void DialogWindow::EndDialog(int result) {
    m_ended = true;
    done(result);
}

void DialogWindow::BuildControls() {
    DataExchange bindings;
    DoDataExchange(bindings);
    QWidget* previousTabStop = nullptr;
    for (const ControlTemplate& control : m_template.controls) {
        QWidget* widget = CreateControl(control, bindings);
        QRect place =
            ToQRect(DialogUnitsToPixels(control.x, control.y, control.cx, control.cy, m_baseUnits));
        // The substitute faces run a little wider than the ones the templates
        // were drawn with; a label keeps its whole text where the dialog has room.
        if (control.kind == ControlKind::Label)
            place.setWidth(std::min(std::max(place.width(), widget->sizeHint().width()),
                                    width() - place.left()));
        widget->setGeometry(place);
        widget->setVisible(control.style & WS_VISIBLE);
        if (control.style & WS_TABSTOP) {
            widget->setFocusPolicy(Qt::FocusPolicy(widget->focusPolicy() | Qt::TabFocus));
            if (previousTabStop)
                setTabOrder(previousTabStop, widget);
            previousTabStop = widget;
        } else {
            widget->setFocusPolicy(Qt::NoFocus);
        }
        if (control.id != IDC_STATIC) {
            m_controls.insert(control.id, widget);
            if (const DataExchange::Binding* binding = bindings.Find(control.id))
                binding->attach(widget);
            ConnectNotifications(control.id, widget);
        }
    }
    NameForScreenReaders();
    if (m_template.style & WS_SYSMENU)
        for (QWidget* child : findChildren<QWidget*>())
            child->installEventFilter(this);
}

QWidget* DialogWindow::CreateControl(const ControlTemplate& control, const DataExchange& bindings) {
    const QString text = QString::fromLatin1(control.text);
    if (const DataExchange::Binding* binding = bindings.Find(control.id)) {
        QWidget* widget = binding->create(this);
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(text);
        if (auto* push = qobject_cast<QPushButton*>(widget))
            push->setDefault(control.style & BS_DEFPUSHBUTTON);
        return widget;
    }
    switch (control.kind) {
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(text, this);
        edit->setFrame(control.style & WS_BORDER);
        return edit;
    }
    case ControlKind::IpAddress:
        return new IpAddressCtrl(this);
    case ControlKind::PushButton: {
        auto* button = new QPushButton(text, this);
        button->setDefault(control.style & BS_DEFPUSHBUTTON);
        return button;
    }
    case ControlKind::Label: {
        auto* label = new QLabel(this);
        // Without SS_NOPREFIX an "&" marks a mnemonic, which a label drawn here does not show.
        label->setText(control.style & SS_NOPREFIX ? text : QString(text).remove(QLatin1Char('&')));
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case ControlKind::Icon: {
        auto* label = new QLabel(this);
        const Rect box =
            DialogUnitsToPixels(control.x, control.y, control.cx, control.cy, m_baseUnits);
        const int side = std::min(box.width, box.height);
        label->setPixmap(QIcon(text).pixmap(side, side));
        label->setAccessibleName(QCoreApplication::applicationName());
        return label;
    }
    case ControlKind::Custom:
        break;
    }
    return new QWidget(this); // a custom class nobody bound draws nothing
}

// Boxes are named by the label to their left, buttons by their captions.
void DialogWindow::NameForScreenReaders() {
    std::vector<const ControlTemplate*> labels;
    for (const ControlTemplate& control : m_template.controls)
        if (control.kind == ControlKind::Label)
            labels.push_back(&control);
    for (const ControlTemplate& control : m_template.controls) {
        if (control.kind != ControlKind::Edit && control.kind != ControlKind::IpAddress)
            continue;
        const ControlTemplate* best = nullptr;
        for (const ControlTemplate* label : labels) {
            const int middle = label->y + label->cy / 2;
            const bool beside = middle >= control.y && middle <= control.y + control.cy &&
                                label->x + label->cx <= control.x;
            if (beside && (!best || label->x + label->cx > best->x + best->cx))
                best = label;
        }
        if (!best)
            continue;
        QString name = QString::fromLatin1(best->text).trimmed();
        if (name.endsWith(QLatin1Char(':')))
            name.chop(1);
        QWidget* widget = m_controls.value(control.id);
        if (auto* address = qobject_cast<IpAddressCtrl*>(widget))
            address->SetAccessibleLabel(name);
        else
            widget->setAccessibleName(name);
    }
}

void DialogWindow::ConnectNotifications(int id, QWidget* control) {
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        connect(button, &QAbstractButton::clicked, this, [this, id] { SendCommand(id); });
    if (auto* grid = qobject_cast<GridCtrl*>(control))
        connect(grid, &GridCtrl::Clicked, this, [this, id](int row, int column) {
            if (auto handler = m_gridClicks.value(id))
                handler(row, column);
        });
}

QWidget* DialogWindow::GetDlgItem(int id) const {
    return m_controls.value(id);
}

void DialogWindow::SetDlgItemText(int id, const QString& text) {
    QWidget* control = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
}

QString DialogWindow::GetDlgItemText(int id) const {
    QWidget* control = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* address = qobject_cast<IpAddressCtrl*>(control))
        return address->text();
    return {};
}

bool DialogWindow::UpdateData(bool) {
    DataExchange bindings;
    DoDataExchange(bindings);
    return std::all_of(
        bindings.bindings().begin(), bindings.bindings().end(),
        [this](const DataExchange::Binding& b) { return b.isAttachedTo(GetDlgItem(b.id)); });
}

void DialogWindow::SetTimer(int timerId, int periodMs) {
    KillTimer(timerId);
    m_timers.insert(timerId, startTimer(periodMs, Qt::PreciseTimer));
}

void DialogWindow::KillTimer(int timerId) {
    if (m_timers.contains(timerId))
        killTimer(m_timers.take(timerId));
}

void DialogWindow::timerEvent(QTimerEvent* event) {
    const int timerId = m_timers.key(event->timerId(), -1);
    if (timerId == -1)
        return QDialog::timerEvent(event);
    OnTimer(timerId);
}

int DialogWindow::AfxMessageBox(const QString& text) {
    return ShowMessageBox(this, text);
}

SystemMenu* DialogWindow::GetSystemMenu() {
    if (!(m_template.style & WS_SYSMENU))
        return nullptr;
    if (!m_systemMenu)
        m_systemMenu = new SystemMenu(this, [this](unsigned id) { SendSysCommand(id); });
    return m_systemMenu;
}

void DialogWindow::ShowSystemMenu(const QPoint& globalPos) {
    if (SystemMenu* menu = GetSystemMenu())
        menu->popup(globalPos);
}

void DialogWindow::SendCommand(int id) {
    if (auto handler = m_commands.value(id))
        return handler();
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
}

void DialogWindow::SendSysCommand(unsigned id, long lParam) {
    OnSysCommand(id, lParam);
}

void DialogWindow::OnCommand(int id, std::function<void()> handler) {
    m_commands.insert(id, std::move(handler));
}

void DialogWindow::OnGridClick(int id, std::function<void(int, int)> handler) {
    m_gridClicks.insert(id, std::move(handler));
}

void DialogWindow::DoDataExchange(DataExchange&) {}

bool DialogWindow::OnInitDialog() {
    return UpdateData(false);
}

void DialogWindow::OnTimer(int) {}

void DialogWindow::OnSysCommand(unsigned id, long) {
    DefaultSysCommand(id);
}

void DialogWindow::DefaultSysCommand(unsigned id) {
    switch (id & 0xFFF0) {
    case SC_CLOSE:
        SendCommand(IDCANCEL);
        break;
    case SC_MOVE:
        if (QWindow* window = windowHandle())
            window->startSystemMove();
        break;
    default:
        break;
    }
}

void DialogWindow::OnPaint() {}

void DialogWindow::OnOK() {
    UpdateData(true);
    EndDialog(IDOK);
}

void DialogWindow::OnCancel() {
    EndDialog(IDCANCEL);
}

void DialogWindow::paintEvent(QPaintEvent*) {
    OnPaint();
}

// Enter presses a focused button; anywhere else it is the default command,
// IDOK. Escape is IDCANCEL.
void DialogWindow::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isVisible())
            button->click();
        else
            SendCommand(IDOK);
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        SendCommand(IDCANCEL);
        return;
    }
    QDialog::keyPressEvent(event);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    // The close box is a request; the dialog's cancel path decides.
    event->ignore();
    SendSysCommand(SC_CLOSE);
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    ShowSystemMenu(event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(QPoint(0, 0))
                                                                  : event->globalPos());
}

// The Menu key opens the window menu whichever control has the focus; a
// right click on a control keeps the control's own menu.
bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        ShowSystemMenu(mapToGlobal(QPoint(0, 0)));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void DialogWindow::reject() {
    SendCommand(IDCANCEL);
}

void DialogWindow::accept() {
    SendCommand(IDOK);
}
