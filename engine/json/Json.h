#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/json/JsonCodec.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonMember.h"

namespace Engine {

// JSON for plain records (see JsonMember.h for how a record declares its members).
//
//     std::string text = Json::Write(config);        // {"openMusic":true,"isFirstRun":true}
//     auto config = Json::Read<SettingConfig>(text);
//
// Writing is compact (no white space), members in declaration order. Reading fills a record:
// members absent from the text keep their defaults, members the record does not know are
// ignored, and anything else that does not fit is a JsonError naming the member.
class Json {
public:
    // Runs the record's before-write hooks; on a const record they run on a copy.
    template <class Record>
    requires JsonRecord<std::remove_cvref_t<Record>>
    static std::string Write(Record&& record) { return Dump(ToTree(record)); }

    template <JsonRecord Record>
    static Record Read(std::string_view text) {
        Record record{};
        Detail::ReadValue(Parse(text), record, nullptr);
        return record;
    }

    // Reads over an existing record, keeping what the text does not mention. On an error the
    // record is left as it was.
    template <JsonRecord Record>
    static void ReadInto(std::string_view text, Record& record) {
        Record updated = record;
        Detail::ReadValue(Parse(text), updated, nullptr);
        record = std::move(updated);
    }

    // The same through nlohmann's tree, for code that builds or inspects JSON itself.
    template <class Record>
    requires JsonRecord<std::remove_cvref_t<Record>>
    static JsonTree ToTree(Record&& record) {
        JsonTree tree;
        Detail::WriteValue(tree, record, nullptr);
        return tree;
    }

    template <JsonRecord Record>
    static Record FromTree(const JsonTree& tree) {
        Record record{};
        Detail::ReadValue(tree, record, nullptr);
        return record;
    }

    // Text to tree and back; text that is not JSON is a JsonError with the place it went wrong.
    static JsonTree Parse(std::string_view text);
    static std::string Dump(const JsonTree& tree);
};

}  // namespace Engine
