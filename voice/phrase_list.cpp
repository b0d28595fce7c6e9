#include "voice/phrase_list.h"

#include "voice/phrase_tables.h"

namespace zez {

void BuildPhraseList(AppContext& app) {
  const std::vector<CommandRecord> records = app.store.ListCommands();
  app.phrases.reserve(app.phrases.size() + BuiltInPhrases().size() + records.size());
  for (std::string_view phrase : BuiltInPhrases()) app.phrases.emplace_back(phrase);
  for (const CommandRecord& record : records) app.phrases.push_back(record.phrase);
}

}  // namespace zez
