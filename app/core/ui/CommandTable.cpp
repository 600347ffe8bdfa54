#include "core/ui/CommandTable.h"

#include "core/CommandRunner.h"

void CommandTable::Register(Command command, CommandHandler handler) {
    m_handlers[command] = std::move(handler);
}

bool CommandTable::HasHandler(Command command) const {
    return m_handlers.count(command) != 0;
}

void CommandTable::Run(Command command, CommandContext& context) const {
    const auto it = m_handlers.find(command);
    if (it != m_handlers.end())
        it->second(context);
}

CommandHandler GuardedCommand(Command command, std::string qualifiedName,
                              std::function<bool(CommandContext&)> body) {
    return [command, name = std::move(qualifiedName), body = std::move(body)](CommandContext& c) {
        RunGuarded(c.session, command, name, [&] { return body(c); });
    };
}
