// Reading and writing the profile grid as text: profile files and the clipboard.
#include "core/Frontend.h"
#include "core/Messages.h"
#include "core/TextLines.h"
#include "input/ProfileGrid.h"
#include "platform/SafeFile.h"

#include <fstream>

namespace {

// Whether what follows the tab at text[tab] on its line is one field with text: the line then
// has exactly one field more than the grid has columns.
bool OneMoreFieldWithText(std::string_view text, std::size_t tab) {
    const std::size_t from = tab + 1;
    const std::size_t end = text.find_first_of("\r\n", from);
    const std::string_view rest =
        text.substr(from, end == std::string_view::npos ? end : end - from);
    return !rest.empty() && rest.find('\t') == std::string_view::npos;
}

} // namespace

bool ProfileGrid::LoadText(std::string_view text, Frontend& ui) {
    ui.SetStatus("Loading data ...");
    stColumnHint = StColumnHint::None;
    ClearAll();
    current = Cell{1, 0};
    const int lastCol = Columns() - 1;
    int row = 1;
    int col = 0;
    std::string collected;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\t') {
            if (col >= lastCol) {
                MessageBox box = Messages::InvalidDataFile();
                if (!HasStColumn() && OneMoreFieldWithText(text, i)) {
                    stColumnHint = StColumnHint::TickIncludeST;
                    box.lines.emplace_back(kTickIncludeSTLine);
                }
                ui.ShowMessage(box);
                Delete(Rect{1, 0, row, col});
                ui.SetStatus("");
                return false;
            }
            Set(row, col, std::move(collected));
            collected.clear();
            ++col;
        } else if (ch == '\r' || ch == '\n') {
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            Set(row, col, std::move(collected));
            collected.clear();
            if (i + 1 < text.size()) {
                if (row >= MaxRows()) {
                    ui.ShowMessage(Messages::FilePartiallyLoaded());
                    ui.SetStatus("");
                    return false;
                }
                ++row;
                col = 0;
            }
        } else {
            collected += ch;
        }
    }
    if (!collected.empty())
        Set(row, col, std::move(collected));
    ui.SetStatus("");
    return true;
}

bool ProfileGrid::LoadFile(const std::string& path, Frontend& ui) {
    std::string contents;
    if (!ReadWholeFile(path, contents)) {
        ui.ShowMessage(Messages::FileNotRead(path));
        return false;
    }
    return LoadText(contents, ui);
}

std::string ProfileGrid::SaveText() const {
    std::string text;
    for (int r = 1; r <= MaxRows(); ++r) {
        if (!RowHasData(r))
            continue;
        text += CopyText(Rect{r, 0, r, Columns() - 1});
        text += "\r\n";
    }
    return text;
}

bool ProfileGrid::SaveFile(const std::string& path, Frontend& ui) const {
    ui.SetStatus("Saving file ...");
    const std::string text = SaveText();
    const bool saved = SafeFile::Write(path, [&](std::ostream& out) { out << text; }).empty();
    ui.SetStatus("");
    if (!saved) {
        ui.ShowMessage(Messages::FileNotSaved(path));
        return false;
    }
    return true;
}

// A paste that runs off the grid is undone: the cells it changed get their old text back, so
// nothing the user had typed is lost.
bool ProfileGrid::Paste(std::string_view text, Frontend& ui) {
    ui.SetStatus("Pasting data ...");
    const Cell start = current;
    const int lastCol = Columns() - 1;
    int row = start.row;
    int col = start.col;
    std::vector<std::pair<Cell, std::string>> changed;
    auto store = [&](std::string value) {
        changed.emplace_back(Cell{row, col}, At(row, col));
        Set(row, col, std::move(value));
    };
    auto abort = [&] {
        ui.ShowMessage(Messages::InvalidPaste());
        for (auto it = changed.rbegin(); it != changed.rend(); ++it)
            Set(it->first.row, it->first.col, std::move(it->second));
        ui.SetStatus("");
        return false;
    };

    // Rows end with CR LF, a lone CR or a lone LF, whatever the program that filled the
    // clipboard wrote; a row end at the very end of the text does not open another row.
    std::string collected;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\t') {
            if (col >= lastCol)
                return abort();
            store(std::move(collected));
            collected.clear();
            ++col;
        } else if (ch == '\r' || ch == '\n') {
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            store(std::move(collected));
            collected.clear();
            if (i + 1 >= text.size()) {
                ui.SetStatus("");
                return true;
            }
            if (row >= MaxRows())
                return abort();
            ++row;
            col = start.col;
        } else {
            collected += ch;
        }
    }
    if (!collected.empty())
        store(std::move(collected));
    ui.SetStatus("");
    return true;
}
