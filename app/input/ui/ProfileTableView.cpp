/*
 * A spreadsheet-like view of the profile grid in which keys decide how the one-line cell editor
 * opens and arrow keys in that editor store the text and move to the next cell. keyPressEvent
 * picks the editor's starting text and hands it to OpenEditor. OpenEditor parks that text in the
 * delegate's initialText for the length of one edit() call, where setEditorData reads it. The edit
 * override then puts the cursor after the text. The delegate's key filter stores and closes the
 * editor on an arrow and emits stepRequested, which Step answers by moving the current cell.
 */
#include "input/ui/ProfileTableView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

// The delegate is created with the view as its parent, so it lives and dies with the view.
ProfileTableView::ProfileTableView(QWidget* parent)
    : QTableView(parent), m_delegate(new CellDelegate(this)) {
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Only a double click opens the editor from the mouse; every key that opens it is handled in
    // keyPressEvent.
    setEditTriggers(QAbstractItemView::DoubleClicked);
    setTabKeyNavigation(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows keep one fixed height of the font's height plus 6 pixels, e.g. 20 pixels for a 14-pixel
    // font, and are never measured one by one.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(true);
    connect(m_delegate, &CellDelegate::stepRequested, this, &ProfileTableView::Step);
}

int ProfileTableView::CurrentRow() const {
    const QModelIndex index = currentIndex();
    // Model rows count from 0 and grid rows from 1, so model row 4 is grid row 5; with no current
    // cell the answer is row 1, column 0.
    return index.isValid() ? index.row() + 1 : 1;
}

int ProfileTableView::CurrentColumn() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.column() : 0;
}

void ProfileTableView::SetCurrentCell(int row, int column) {
    if (model() == nullptr)
        return;
    // Grid row back to model row; a row or column outside the table gives an invalid index and
    // leaves the current cell as it was.
    const QModelIndex index = model()->index(row - 1, column);
    if (index.isValid())
        setCurrentIndex(index);
}

void ProfileTableView::OpenEditor(std::optional<QString> initialText) {
    const QModelIndex index = currentIndex();
    if (!index.isValid())
        return;
    // initialText holds only while this call runs: setEditorData reads it inside edit(), and the
    // reset means a later double click shows the cell's own text. AllEditTriggers lets this call
    // open the editor although the view's triggers allow only a double click.
    m_delegate->initialText = std::move(initialText);
    edit(index, QAbstractItemView::AllEditTriggers, nullptr);
    m_delegate->initialText.reset();
}

bool ProfileTableView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!QTableView::edit(index, trigger, event))
        return false;
    // The open editor is found through the index; deselect and end(false) clear any selection the
    // line edit made on opening and put the cursor after the last character.
    if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(index))) {
        editor->deselect();
        editor->end(false);
    }
    return true;
}

void ProfileTableView::keyPressEvent(QKeyEvent* event) {
    // Shift and the keypad flag are masked off, so capitals and keypad digits still count as plain
    // typing, while Ctrl or Alt combinations go on to the table's normal handling.
    const auto mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    // While an editor is open its own key handling applies, so typing stays in the editor.
    if (state() != QAbstractItemView::EditingState && mods == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // No initial text: the editor opens with the cell's text.
            OpenEditor(std::nullopt);
            return;
        case Qt::Key_Backspace:
            // An empty string replaces the cell's text, so the editor opens empty.
            OpenEditor(QString());
            return;
        default:
            break;
        }
        const QString text = event->text();
        // One character above space and other than DEL counts as printable. Control characters
        // fall through to normal handling, and so do keys with no text, such as the arrows.
        if (text.size() == 1 && text.at(0).unicode() > 32 && text.at(0).unicode() != 127) {
            OpenEditor(text);
            return;
        }
    }
    // Arrows, Tab, Ctrl combinations and the rest move or act as in any table view.
    QTableView::keyPressEvent(event);
}

void ProfileTableView::Step(int rows, int columns) {
    const QModelIndex index = currentIndex();
    if (!index.isValid() || model() == nullptr)
        return;
    // Moves stop at the table's edges. With 10 rows, Down from model row 9 gives min(10, 9) = 9,
    // so the cell stays where it is.
    const int row = std::clamp(index.row() + rows, 0, model()->rowCount() - 1);
    const int column = std::clamp(index.column() + columns, 0, model()->columnCount() - 1);
    setCurrentIndex(model()->index(row, column));
    // Focus comes back to the table, since the closed editor held it.
    setFocus();
}

QWidget* ProfileTableView::CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                      const QModelIndex&) const {
    auto* editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("txtCellEditor"));
    editor->setFrame(false);
    // The delegate filters the editor's key presses, which is how the arrow keys reach
    // eventFilter; the const_cast is needed because createEditor is const.
    editor->installEventFilter(const_cast<CellDelegate*>(this));
    return editor;
}

void ProfileTableView::CellDelegate::setEditorData(QWidget* editor,
                                                   const QModelIndex& index) const {
    auto* line = static_cast<QLineEdit*>(editor);
    // Text given by OpenEditor replaces the cell's text, e.g. the one character typed.
    if (initialText) {
        line->setText(*initialText);
        line->end(false);
        return;
    }
    line->setText(index.data(Qt::EditRole).toString());
    line->end(false);
}

// Arrow keys leave the cell instead of moving inside the text. The text is committed first so the
// model stores it, then the editor is closed, then the move is asked for. Any other key goes to
// the base filter.
bool ProfileTableView::CellDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* editor = qobject_cast<QWidget*>(object);
        const int key = static_cast<QKeyEvent*>(event)->key();
        int rows = 0;
        int columns = 0;
        switch (key) {
        case Qt::Key_Up:
            rows = -1;
            break;
        case Qt::Key_Down:
            rows = 1;
            break;
        case Qt::Key_Left:
            columns = -1;
            break;
        case Qt::Key_Right:
            columns = 1;
            break;
        default:
            return QStyledItemDelegate::eventFilter(object, event);
        }
        emit commitData(editor);
        // NoHint keeps the view from moving on its own; Step does the move once stepRequested
        // arrives.
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        emit stepRequested(rows, columns);
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
