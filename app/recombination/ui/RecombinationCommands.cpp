#include "recombination/ui/RecombinationCommands.h"

#include "core/ui/CommandTable.h"
#include "recombination/RecombinationAnalyses.h"

void RegisterRecombinationCommands(CommandTable& table) {
    const AnalysisTable& analyses = RecombinationAnalyses();
    table.Register(Command::DsDnRatio,
                   AnalysisCommand(*FindAnalysis(analyses, Command::DsDnRatio)));
}
