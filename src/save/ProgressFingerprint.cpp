// The progress fingerprint: a hash of everything a save would write, so
// that the game knows whether it holds progress no save keeps.
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include "save/SaveColumns.h"
#include "save/SaveConvert.h"
#include "save/SaveGame.h"
#include "save/SaveSchema.h"
#include "game/Game.h"

namespace vk {
namespace {

// FNV-1a over the bytes of every value, each text preceded by its length so
// that neighbouring texts cannot run into each other. An added column is a
// mark of whether it holds a value, then the value: a std::optional's own
// bytes hold padding and, for a text, the address of its characters, which
// differ from one gathering of the tables to the next.
class Fingerprint {
public:
    void addBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= bytes[i];
            hash_ *= 1099511628211ULL;
        }
    }
    template <class T>
    void add(const T& value) {
        if constexpr (std::is_same_v<T, AddedField<typename StoredType<T>::type>>) {
            add(value.value);
        } else if constexpr (IsAddedColumn<T>::value) {
            add(value.has_value());
            if (value) add(*value);
        } else if constexpr (std::is_same_v<T, FlagValue>) {
            add(value.index());
            std::visit([&](const auto& held) { add(held); }, value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            add(value.size());
            addBytes(value.data(), value.size());
        } else {
            // Only plain numbers are hashed by their bytes.
            static_assert(std::is_arithmetic_v<T>, "a save field of a type the fingerprint lacks");
            addBytes(&value, sizeof value);
        }
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ULL;
};

}  // namespace

std::uint64_t progressFingerprint(const Game& game) {
    SaveTables tables;
    gatherSaveTables(game.player, game.state, tables, game.rules.captainRecord);
    Fingerprint fingerprint;
    forEachSaveTable(tables, [&](const SaveTableInfo& info, auto& rows) {
        // The destination lists are a view of the world, not progress: a
        // list looked at is no reason to ask before quitting.
        if (&info == &kNearbyPlanetsTable || &info == &kNearbyStationsTable) return;
        fingerprint.add(std::string(info.name));
        fingerprint.add(rows.size());
        for (auto& row : rows)
            row.columns([&](const char*, auto& field) { fingerprint.add(field); });
    });
    fingerprint.add(tables.visitedStations.size());
    for (int id : tables.visitedStations) fingerprint.add(id);
    // The save keeps the rule set too (the "Rules" row of Save_Flags).
    fingerprint.add(static_cast<int>(game.rules.set));
    return fingerprint.value();
}

bool unsavedProgress(const Game& game) {
    return !game.state.savedProgress || *game.state.savedProgress != progressFingerprint(game);
}

}  // namespace vk
