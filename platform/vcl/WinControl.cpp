/*
 * Gives windowed controls their child list, tab order, focus moves and key handling on top of Qt
 * widgets. Children are read from the live widget tree on each call, and their order comes from
 * tabKey_, a number drawn at construction and later only exchanged among siblings. Focus goes
 * through the form: SetFocus checks CanFocus and hands over to FocusControl, and a focus-in from
 * Qt is reported to the same method. A key press runs through HandleKey, where shortcuts,
 * accelerators, the form and the control can each stop it before a copy is sent to the widget.
 */
#include "vcl/WinControl.h"

#include "vcl/ReadingOrder.h"

#include "vcl/CustomEdit.h"
#include "vcl/Form.h"
#include "vcl/Keys.h"
#include "vcl/VclExceptions.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QSet>
#include <QFormLayout>
#include <QGridLayout>
#include <QLayout>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <tuple>

namespace vcl {

namespace {

// Creation sequence: the default tab order is the order controls are made.
std::atomic<int> nextTabKey{0};

// Set while a key that the pipeline let through is delivered to its widget, so
// the parents that Qt propagates it to do not run the pipeline again.
thread_local bool deliveringKey = false;

// An edit set read-only takes no typing: the Enter and Tab moves pass over it.
bool ReadOnlyEdit(const TWinControl* control)
{
    const auto* edit = dynamic_cast<const TCustomEdit*>(control);
    return edit && edit->ReadOnly();
}

// The items of a layout in reading order: a grid or form by row and column, a
// box in its direction.
QList<QLayoutItem*> ItemsInReadingOrder(QLayout* layout)
{
    struct Placed
    {
        int row;
        int column;
        int index;
        QLayoutItem* item;
    };
    QList<Placed> placed;
    for (int i = 0; i < layout->count(); ++i) {
        // A box layout has no cells, so its items share row 0 and the index serves as column.
        int row = 0;
        int column = i;
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int rowSpan = 0;
            int columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
            QFormLayout::ItemRole role = QFormLayout::LabelRole;
            form->getItemPosition(i, &row, &role);
            column = int(role);
        }
        placed.append({row, column, i, layout->itemAt(i)});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return std::tie(a.row, a.column) < std::tie(b.row, b.column);
    });
    QList<QLayoutItem*> items;
    for (const Placed& p : placed)
        items.append(p.item);
    // These two directions put item 0 at the right or bottom, so the list is turned round to read
    // from the left or top.
    if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
        if (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop)
            std::reverse(items.begin(), items.end());
    }
    return items;
}

// The children of `owner` that `layout` places, in reading order; a plain widget
// of the layout (no control) is looked into, for the controls it lays out.
void CollectPlaced(const TWinControl* owner, QLayout* layout, QList<TWinControl*>& list)
{
    if (!layout)
        return;
    for (QLayoutItem* item : ItemsInReadingOrder(layout)) {
        if (QLayout* inner = item->layout()) {
            CollectPlaced(owner, inner, list);
        } else if (QWidget* w = item->widget()) {
            if (auto* control = dynamic_cast<TWinControl*>(w)) {
                // A widget in the layout may belong to another control, or be met again in a
                // second pass over the outer layout; both are left out.
                if (control->Parent() == owner && !list.contains(control))
                    list.append(control);
            } else if (!dynamic_cast<TControl*>(w)) {
                CollectPlaced(owner, w->layout(), list);
            }
        }
    }
}

int QtKeyForChar(QChar c)
{
    switch (c.unicode()) {
    case 8:
        return Qt::Key_Backspace;
    case 9:
        return Qt::Key_Tab;
    case 13:
        return Qt::Key_Return;
    case 27:
        return Qt::Key_Escape;
    default:
        break;
    }
    // Qt's key codes of the Latin-1 characters are their upper-case code points.
    const QChar upper = c.toUpper();
    // ÿ is 0xFF but its capital is U+0178, outside Latin-1, so it ends as Key_unknown.
    return upper.unicode() >= 0x20 && upper.unicode() <= 0xFF ? int(upper.unicode()) : int(Qt::Key_unknown);
}

// Looks through plain widgets but stops at a control, whose own children belong to it. Separate
// windows are skipped even when Qt has them as children.
void CollectControls(const QWidget* parent, QList<TControl*>& list)
{
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow())
            continue;
        if (auto* control = dynamic_cast<TControl*>(widget))
            list.append(control);
        else
            CollectControls(widget, list);
    }
}

} // namespace

TWinControl::TWinControl(rtl::TComponent* owner)
    : TControl(owner)
    , tabKey_(nextTabKey++)
{ }

TWinControl::~TWinControl() = default;

QList<TControl*> TWinControl::Controls() const
{
    QList<TControl*> list;
    CollectControls(const_cast<TWinControl*>(this)->ClientWidget(), list);
    return list;
}

void TWinControl::InsertControl(TControl* child)
{
    QWidget* client = ClientWidget();
    child->Widget()->setParent(client);
    if (QLayout* layout = client->layout())
        layout->addWidget(child->Widget());
}

// Each level from the widget up to and including the form must be shown and enabled. For a plain
// widget, WA_ForceDisabled marks one disabled itself rather than through its parent; the walk
// tests the parents in turn.
bool TWinControl::CanFocus() const
{
    const TForm* form = Form();
    if (!form)
        return false;
    for (const QWidget* w = Widget(); w; w = w->parentWidget()) {
        if (auto* control = dynamic_cast<const TControl*>(w)) {
            if (!control->Visible() || !control->Enabled())
                return false;
        } else if (w->isHidden() || w->testAttribute(Qt::WA_ForceDisabled)) {
            return false;
        }
        if (w == form)
            break;
    }
    return true;
}

bool TWinControl::Focused() const
{
    const TForm* form = Form();
    return form && form != this && form->ActiveControl() == this && form->Visible();
}

void TWinControl::SetFocus()
{
    if (auto* form = dynamic_cast<TForm*>(this)) {
        form->Activate();
        return;
    }
    if (!CanFocus())
        throw EInvalidOperation(QStringLiteral("Não é possível focar uma janela desabilitada ou invisível"));
    Form()->FocusControl(this);
}

bool TWinControl::TabStop() const
{
    return (Widget()->focusPolicy() & Qt::TabFocus) != 0;
}

void TWinControl::SetTabStop(bool tabStop)
{
    QWidget* widget = Widget();
    const int policy = widget->focusPolicy();
    // Only the tab bit changes: Qt::StrongFocus, 0xB, becomes 0xA and still takes focus by click.
    widget->setFocusPolicy(Qt::FocusPolicy(tabStop ? (policy | Qt::TabFocus) : (policy & ~Qt::TabFocus)));
}

int TWinControl::TabOrder() const
{
    const TWinControl* parent = Parent();
    if (!parent)
        return -1;
    return int(parent->TabChildren().indexOf(const_cast<TWinControl*>(this)));
}

QList<TWinControl*> TWinControl::TabChildren() const
{
    QList<TWinControl*> children;
    for (TControl* control : Controls()) {
        if (auto* win = dynamic_cast<TWinControl*>(control))
            children.append(win);
    }
    std::stable_sort(children.begin(), children.end(),
        [](const TWinControl* a, const TWinControl* b) { return a->tabKey_ < b->tabKey_; });
    return children;
}

// Hands the keys the group already had to its members in the new order, so no key is made and
// other controls are unaffected. Keys 4, 7, 9 for A, B, C, reordered to C, A, B, give C 4, A 7 and
// B 9. `ordered` must not be longer than `before`, or keys[i] runs past the end.
void TWinControl::GiveTabKeys(const QList<TWinControl*>& before, const QList<TWinControl*>& ordered)
{
    QList<int> keys;
    for (TWinControl* child : before)
        keys.append(child->tabKey_);
    std::sort(keys.begin(), keys.end());
    for (qsizetype i = 0; i < ordered.size(); ++i)
        ordered[i]->tabKey_ = keys[i];
}

// Puts the given children ahead and keeps the rest in their present order. Entries that are not
// children are ignored; a child may appear only once, as a repeat would make `ordered` longer than
// GiveTabKeys allows.
void TWinControl::SetTabOrderFirst(const QList<TWinControl*>& first)
{
    if (first.isEmpty())
        return;
    const QList<TWinControl*> children = TabChildren();
    const QSet<TWinControl*> mine(children.begin(), children.end());
    const QSet<TWinControl*> placed(first.begin(), first.end());
    QList<TWinControl*> ordered;
    for (TWinControl* child : first) {
        if (mine.contains(child))
            ordered.append(child);
    }
    for (TWinControl* child : children) {
        if (!placed.contains(child))
            ordered.append(child);
    }
    GiveTabKeys(children, ordered);
}

void TWinControl::SetTabOrder(int order)
{
    TWinControl* parent = Parent();
    if (!parent)
        return;
    QList<TWinControl*> siblings = parent->TabChildren();
    // A control on the parent's frame rather than in its client area is
    // ordered among the client's children all the same.
    if (!siblings.contains(this))
        siblings.append(this);
    QList<TWinControl*> ordered = siblings;
    // Taking the control out first makes `order` its final place: A in A, B, C moved to 2 leaves
    // B, C and then gives B, C, A. Too large an order goes to the end, a negative one to the
    // front.
    ordered.removeAll(this);
    ordered.insert(std::clamp<qsizetype>(order, 0, ordered.size()), this);
    GiveTabKeys(siblings, ordered);
}

void TWinControl::CollectTabOrder(QList<TWinControl*>& list) const
{
    for (TWinControl* child : TabChildren()) {
        list.append(child);
        child->CollectTabOrder(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool forward, bool checkTabStop) const
{
    QList<TWinControl*> list;
    CollectTabOrder(list);
    if (list.isEmpty())
        return nullptr;
    const qsizetype count = list.size();
    qsizetype start = list.indexOf(current);
    // An unknown or null current starts at the far end, so the first step forward lands on item 0
    // and the first step back on the last one.
    if (start < 0)
        start = forward ? count - 1 : 0;
    // Wraps at the ends: in a list of 4, forward from 3 gives (3 + 1) % 4 = 0, and back from 0
    // gives (0 - 1 + 4) % 4 = 3. The final step reaches the start itself, which counts when
    // current is not in the list.
    for (qsizetype step = 1; step <= count; ++step) {
        const qsizetype i = forward ? (start + step) % count : (start - step + count) % count;
        TWinControl* candidate = list[i];
        if (candidate == current)
            continue;
        if ((!checkTabStop || candidate->TabStop()) && candidate->CanFocus() && !ReadOnlyEdit(candidate))
            return candidate;
    }
    return nullptr;
}

void SortTabOrderByLayout(TWinControl& container)
{
    QList<TWinControl*> placed;
    CollectPlaced(&container, container.ClientWidget()->layout(), placed);
    if (container.ClientWidget() != container.Widget())
        CollectPlaced(&container, container.Widget()->layout(), placed);
    container.SetTabOrderFirst(placed);
    // Each level is sorted by itself, since tab keys are only exchanged among siblings.
    for (TControl* control : container.Controls()) {
        if (auto* child = dynamic_cast<TWinControl*>(control))
            SortTabOrderByLayout(*child);
    }
}

void TWinControl::SelectNext(TWinControl* current, bool forward, bool checkTabStop)
{
    if (TWinControl* next = FindNextControl(current, forward, checkTabStop))
        next->SetFocus();
}

void TWinControl::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit)
        OnExit(this);
}

void TWinControl::KeyDown(int& key, TShiftState shift)
{
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
}

void TWinControl::KeyPress(QChar& key)
{
    if (OnKeyPress)
        OnKeyPress(this, key);
}

bool TWinControl::WidgetEvent(QWidget* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus that returns with the window or after a popup closes is no move between controls,
        // so the form is not told.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        TForm* form = Form();
        if (form && form != this && form->ActiveControl() != this)
            Dispatch([form, this] { form->FocusControl(this); });
        break;
    }
    case QEvent::KeyPress:
        if (HandleKey(watched, static_cast<QKeyEvent*>(event)))
            return true;
        break;
    default:
        break;
    }
    return TControl::WidgetEvent(watched, event);
}

// Runs a key press through the shortcut, the Alt accelerator, KeyDown and KeyPress, in that order,
// and stops at the first that takes it. Outside a delivery it accepts the event and returns true,
// so the widget handles only the copy sent at the end.
bool TWinControl::HandleKey(QWidget* watched, QKeyEvent* event)
{
    if (deliveringKey)
        return false;
    TForm* form = Form();
    const int virtualKey = VirtualKeyOf(event->key());
    const TShiftState shift = ShiftStateOf(event->modifiers());
    const QChar typed = KeyCharOf(*event);
    bool swallow = false;
    QChar deliver = typed;
    const bool completed = Dispatch([&] {
        if (form && virtualKey != 0 && form->IsShortCut(this, ShortCut(virtualKey, shift))) {
            swallow = true;
            return;
        }
        if (form && shift == TShiftState(ssAlt) && virtualKey >= '0' && virtualKey <= 'Z'
            && form->DialogAccelerator(QChar(virtualKey))) {
            swallow = true;
            return;
        }
        // A key without virtual-key code (a dead-key letter) has only its character.
        if (virtualKey != 0) {
            int key = virtualKey;
            // The form sees the key first, and both handlers share one variable: a code the form
            // changes is what the control gets. Only a zero affects delivery; another code does
            // not alter the event sent.
            if (form && form != this && form->KeyPreview) {
                form->KeyDown(key, shift);
                if (key == 0) {
                    swallow = true;
                    return;
                }
            }
            KeyDown(key, shift);
            if (key == 0) {
                swallow = true;
                return;
            }
        }
        if (typed.isNull())
            return;
        QChar c = typed;
        if (form && form != this && form->KeyPreview) {
            form->KeyPress(c);
            if (c.isNull()) {
                swallow = true;
                return;
            }
        }
        KeyPress(c);
        if (c.isNull()) {
            swallow = true;
            return;
        }
        deliver = c;
    });
    // A false from Dispatch counts as a handled key, so the widget gets nothing in that case
    // either.
    if (!completed || swallow) {
        event->accept();
        return true;
    }
    // Deliver the key (or the character a handler turned it into) ourselves, so
    // that the parents Qt propagates it to know it went through the pipeline.
    const bool changed = deliver != typed;
    // If a handler turns a comma into a point, the copy carries "." and key 0x2E; otherwise key
    // and text stay as they came, which keeps texts longer than one character.
    const QString text = changed ? QString(deliver) : event->text();
    QKeyEvent copy(event->type(), changed ? QtKeyForChar(deliver) : event->key(), event->modifiers(),
        event->nativeScanCode(), event->nativeVirtualKey(), event->nativeModifiers(), text,
        event->isAutoRepeat(), quint16(event->count()));
    // sendEvent returns only after the widget and any parents it propagates to are done, so the
    // flag covers them all: HandleKey returns false for the copy and it takes the normal way.
    deliveringKey = true;
    QCoreApplication::sendEvent(watched, &copy);
    deliveringKey = false;
    event->accept();
    return true;
}

} // namespace vcl
