#include "recombination/ui/RecombinationCommands.h"

#include "core/CommandRunner.h"
#include "core/Session.h"
#include "core/ui/CommandTable.h"
#include "recombination/Homoplasy.h"
#include "recombination/MaxChi.h"
#include "recombination/Sawyers.h"
#include "recombination/ui/HomoplasyDialog.h"
#include "recombination/ui/MaxChiDialog.h"
#include "recombination/ui/SawyersDialog.h"

#include <QPointer>
#include <memory>

namespace {

// The Sawyer's dialog opens once the data are checked; Proceed keeps its choices for the next
// opening (for as long as the program runs) and runs the test, unless no fragment kind is
// chosen. Cancel discards the dialog: the next one starts from the initial choices.
OptionsDialog SawyersOptionsDialog() {
    auto remembered = std::make_shared<SawyersChoices>();
    return {[remembered](CommandContext& c) -> std::optional<KeyValues> {
                SawyersDialog dialog(c.session, *remembered, c.window);
                if (dialog.exec() != QDialog::Accepted) {
                    *remembered = SawyersChoices{};
                    return std::nullopt;
                }
                *remembered = dialog.Choices();
                const Sawyers::SawyersOptions options = dialog.Options();
                if (!options.condensed && !options.uncondensed)
                    return std::nullopt;
                return Sawyers::SettingKeysFor(options);
            },
            OptionsDialog::Scope::Guarded};
}

// The maximum chi-squared dialog starts afresh at every opening; OK has checked the choices.
std::optional<KeyValues> ChooseMaxChiOptions(CommandContext& c) {
    MaxChiDialog dialog(c.session, c.window);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return MaxChi::SettingKeysFor(dialog.Options());
}

// The homoplasy test from the menu: the first pass as a command, then its dialog, which stays
// open and runs the second passes. Starting the command again while the dialog is open replaces
// it with one for the new first pass, keeping the slider and the place on the screen.
CommandHandler HomoplasyCommand(const Analysis& row) {
    auto open = std::make_shared<QPointer<HomoplasyDialog>>();
    return [&row, open](CommandContext& c) {
        Session& s = c.session;
        if (!PassesPreChecks(s, row.needs))
            return;
        BeginCommand(s);
        std::optional<Homoplasy::FirstPassResult> first;
        RunCommandBody(
            s, row.qualifiedName,
            [&] {
                first = Homoplasy::FirstPass(s);
                return first.has_value();
            },
            AnalysisTitle(row));
        EndCommand(s);
        if (!first)
            return;
        auto* dialog = new HomoplasyDialog(s, std::move(*first), c.window);
        if (HomoplasyDialog* previous = *open) {
            dialog->SetSliderValue(previous->SliderValue());
            dialog->move(previous->pos());
            previous->close();
        }
        *open = dialog;
        dialog->show();
    };
}

} // namespace

AnalysisUiTable RecombinationAnalysisUi() {
    return {
        WithDialog("sawyers", SawyersOptionsDialog()),
        WithDialog("maxchi", {ChooseMaxChiOptions, OptionsDialog::Scope::Guarded}),
        {"homoplasy", HomoplasyCommand},
    };
}
