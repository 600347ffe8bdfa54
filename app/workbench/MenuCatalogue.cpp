/*
 * Builds the main window's menu and toolbar catalogues once each, as function-local statics, and
 * hands out references to them. Small helpers fill a MenuItemSpec for each kind: Menu leaves the
 * command empty, Entry sets a command and a shortcut, and TextSizeEntry adds its index. Each item
 * names its parent menu by object name, and every parent is listed before anything placed in it,
 * so reading the list in order always meets a menu before its entries.
 */
#include "workbench/MenuCatalogue.h"

namespace {

using K = MenuItemSpec::Kind;
using C = Command;

// A nullptr parent puts the menu on the menu bar; shortcut and textSizeEntry keep the struct's
// defaults, "" and -1.
MenuItemSpec Menu(const char* name, const char* caption, const char* parent = nullptr) {
    return {K::Menu, name, caption, parent, std::nullopt};
}

// The shortcut defaults to "" and textSizeEntry stays -1, so only items made by TextSizeEntry
// carry an index.
MenuItemSpec Entry(const char* name, const char* caption, const char* parent, Command command,
                   const char* shortcut = "") {
    return {K::Entry, name, caption, parent, command, shortcut};
}

// All five text size entries run the same C::TextSize command in mnuViewTextSize; only the index
// set here tells them apart. For example, TextSizeEntry(2, ...) gives the Medium entry
// textSizeEntry 2.
MenuItemSpec TextSizeEntry(int entry, const char* name, const char* caption) {
    MenuItemSpec item = Entry(name, caption, "mnuViewTextSize", C::TextSize);
    item.textSizeEntry = entry;
    return item;
}

// The order here is both the menu bar's order and the order within each menu. mnuConvert and the
// four Analysis submenus are listed with no entries: they only give a place and a parent name for
// entries added from the analyses' rows.
std::vector<MenuItemSpec> MakeCatalogue() {
    return {
        Menu("mnuFile", "&File"),
        Menu("mnuFileLoad", "&Load", "mnuFile"),
        Entry("mnuFileLoadProfiles", "Allelic &Profiles", "mnuFileLoad", C::LoadProfiles, "Ctrl+O"),
        Entry("mnuFileLoadSequences", "Allele &Sequences", "mnuFileLoad", C::LoadSequences,
              "Ctrl+Shift+O"),
        Entry("mnuFileSave", "&Save", "mnuFile", C::SaveReport, "Ctrl+S"),
        Entry("mnuFilePrint", "&Print ...", "mnuFile", C::PrintReport, "Ctrl+P"),
        Entry("mnuFileExit", "E&xit", "mnuFile", C::Exit, "Ctrl+Q"),

        Menu("mnuEdit", "&Edit"),
        Entry("mnuEditCopy", "&Copy", "mnuEdit", C::Copy, "Ctrl+C"),
        Entry("mnuEditSelectAll", "Select A&ll", "mnuEdit", C::SelectAll, "Ctrl+A"),

        Menu("mnuView", "&View"),
        Entry("mnuViewClear", "Cle&ar Display", "mnuView", C::ClearDisplay),
        Menu("mnuViewTextSize", "Te&xt Size", "mnuView"),
        TextSizeEntry(0, "mnuViewTextSize0", "Lar&gest"),
        TextSizeEntry(1, "mnuViewTextSize1", "&Larger"),
        TextSizeEntry(2, "mnuViewTextSize2", "&Medium"),
        TextSizeEntry(3, "mnuViewTextSize3", "&Smaller"),
        TextSizeEntry(4, "mnuViewTextSize4", "&Sm&allest"),

        Menu("mnuOptions", "&Options"),
        Entry("mnuOptionsSpecies", "S&pecies", "mnuOptions", C::Species),
        Entry("mnuOptionsAllele", "&Allele Selection", "mnuOptions", C::AlleleSelection),
        Entry("mnuOptionsStrain", "&Isolate Selection", "mnuOptions", C::IsolateSelection),
        Entry("mnuOptionsRFrames", "&Reading Frames", "mnuOptions", C::ReadingFrames),

        Menu("mnuConvert", "&Convert"),

        Menu("mnuAnalysis", "&Analysis"),
        Menu("mnuAnalysisSummary", "&Data Summary", "mnuAnalysis"),
        Menu("mnuAnalysisLineage", "&Lineage Assignment", "mnuAnalysis"),
        Menu("mnuAnalysisRecombination", "Tests for &Recombination", "mnuAnalysis"),
        Menu("mnuAnalysisSelection", "Tests for &Selection", "mnuAnalysis"),

        Menu("mnuHelp", "&Help"),
        Entry("mnuHelpContents", "&Contents", "mnuHelp", C::HelpContents, "F1"),
        Entry("mnuHelpIndex", "&Index", "mnuHelp", C::HelpIndex),
        {K::Separator, "mnuHelpSeparator", "", "mnuHelp", std::nullopt},
        Entry("mnuHelpAbout", "&About", "mnuHelp", C::About),
    };
}

} // namespace

// Built on the first call (C++ makes that initialisation thread-safe), and every later call
// returns the same vector; its captions and names are string literals, so they live as long as the
// program.
const std::vector<MenuItemSpec>& MainMenuCatalogue() {
    static const std::vector<MenuItemSpec> catalogue = MakeCatalogue();
    return catalogue;
}

// The FontSize button runs Command::FontSize, which the window registers as a step to the next
// text size, not the C::TextSize of the View > Text Size entries. A "" tooltip, as on Save, means
// the button shows none.
const std::vector<ToolButtonSpec>& MainToolbarCatalogue() {
    static const std::vector<ToolButtonSpec> buttons{
        {"LoadProfiles", "Load Allelic Profiles", Command::LoadProfiles, "load-profiles"},
        {"LoadSequences", "Load Allele Sequences", Command::LoadSequences, "load-sequences"},
        {"Save", "", Command::SaveReport, "document-save"},
        {"Print", "", Command::PrintReport, "document-print"},
        {"Copy", "", Command::Copy, "edit-copy"},
        {"Clear", "Clear Display", Command::ClearDisplay, "edit-clear"},
        {"FontSize", "Change Text Size", Command::FontSize, "zoom-in"},
    };
    return buttons;
}
