#pragma once

#include <QStyledItemDelegate>
#include <QTableView>
#include <optional>

// The profile grid's table: a current cell, one rectangular selection and the cell editor.
// Typing a printable character opens the editor holding just that character, Backspace opens it
// empty, and a double click, Space or Enter open it with the cell's text. In the editor Enter
// keeps the text, Escape drops it, and the arrow keys keep it and move one cell that way.
class ProfileTableView : public QTableView {
    Q_OBJECT
public:
    explicit ProfileTableView(QWidget* parent = nullptr);

    // The current cell (grid row from 1, column from 0).
    int CurrentRow() const;
    int CurrentColumn() const;
    void SetCurrentCell(int row, int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Every editor opens with its cursor after the text, nothing selected.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    void OpenEditor(std::optional<QString> initialText);
    void Step(int rows, int columns);

    class CellDelegate;
    CellDelegate* m_delegate;
};

// The editor of one cell.
class ProfileTableView::CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The text the next editor opens with instead of the cell's.
    std::optional<QString> initialText;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;

signals:
    // An arrow key in the editor: the text was stored, the editor closed.
    void stepRequested(int rows, int columns);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};
