// The saved record reader: the first byte picks the record type, the rest is
// the record's stored JSON text. Any text reads or is refused; a record that
// reads writes a text that reads again to the same text, and the range check
// answers on it without failing.
#include "FuzzSupport.h"

#include "game/app/SaveTools.h"
#include "game/model/MapsModelSave.h"
#include "game/model/PlayerParametersModelSave.h"
#include "game/model/ProgressionModelSave.h"
#include "game/model/SaveRecordCheck.h"
#include "game/model/StorageModelSave.h"
#include "game/model/TutorialModelSave.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

template <class T>
void ReadRecord(const std::string& text) {
    const bool stored = game::SaveTools::RecordParses(std::string(T::Key), text);
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    T record;
    std::string error;
    const bool read = !doc.is_discarded() && record.Deserialize(doc, error);
    if (read != stored) std::abort();
    if (!read) return;
    (void)game::SaveRecordCheck::Check(record, fuzz::ShippedConfigs());

    const std::string written = record.Serialize();
    T again;
    if (!again.Deserialize(nlohmann::json::parse(written, nullptr, false), error)) std::abort();
    if (again.Serialize() != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Init();
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
        case 0:
            ReadRecord<game::MapsModelSave>(text);
            break;
        case 1:
            ReadRecord<game::PlayerParametersModelSave>(text);
            break;
        case 2:
            ReadRecord<game::ProgressionModelSave>(text);
            break;
        case 3:
            ReadRecord<game::StorageModelSave>(text);
            break;
        case 4:
            ReadRecord<game::TutorialModelSave>(text);
            break;
    }
    return 0;
}
