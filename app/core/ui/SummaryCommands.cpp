/*
 * Registers five summary commands in the command table, each wrapped by GuardedCommand around a
 * lambda that runs one Summary or CodonUsage routine on the context's session.
 */
#include "core/ui/SummaryCommands.h"

#include "core/Session.h"
#include "core/ui/CommandTable.h"
#include "summary/CodonUsage.h"
#include "summary/Summary.h"

void RegisterSummaryCommands(CommandTable& table) {
    table.Register(
        Command::AlleleFrequencies,
        GuardedCommand(Command::AlleleFrequencies, "Summary.AlleleFreq", [](CommandContext& c) {
            Summary::AlleleFreq(c.session);
            // AlleleFreq's result is not passed on. This lambda returns true whatever happens, and
            // so does ProfileFreq's below.
            return true;
        }));
    table.Register(
        Command::ProfileFrequencies,
        GuardedCommand(Command::ProfileFrequencies, "Summary.ProfileFreq", [](CommandContext& c) {
            Summary::ProfileFreq(c.session);
            return true;
        }));
    // Here, and for codon usage and GC content, the routine's own return value becomes the
    // command's result.
    table.Register(Command::PolymorphismFrequencies,
                   GuardedCommand(Command::PolymorphismFrequencies, "Summary.Polymorph",
                                  [](CommandContext& c) { return Summary::Polymorph(c.session); }));
    table.Register(
        Command::CodonUsage,
        GuardedCommand(Command::CodonUsage, "CodonUsage.CodonFreq", [](CommandContext& c) {
            return CodonUsage::CodonUsageAnalysis(c.session);
        }));
    table.Register(Command::GcContent,
                   GuardedCommand(Command::GcContent, "Summary.GC",
                                  [](CommandContext& c) { return Summary::GC(c.session); }));
}
