#pragma once

#include <string_view>

namespace Engine {

// One member of a JSON record: its name in the JSON text and the field it is kept in.
template <class Record, class Value>
struct JsonMember {
    std::string_view name;
    Value Record::*field;
};

template <class Record, class Value>
JsonMember(std::string_view, Value Record::*) -> JsonMember<Record, Value>;

// A record declares its members, in the order they are written, with a static function:
//
//     struct SettingConfig {
//         bool openMusic = false;
//         bool isFirstRun = false;
//
//         static constexpr auto JsonMembers() {
//             return std::tuple{Engine::JsonMember{"openMusic", &SettingConfig::openMusic},
//                               Engine::JsonMember{"isFirstRun", &SettingConfig::isFirstRun}};
//         }
//     };
//
// Members may be bool, integers, floating point, enums (as their number), std::string,
// std::vector and std::optional (null) of those, and other records. A record may also have
// `void OnBeforeWrite()`, run just before it is written, and `void OnAfterRead()`, run once
// its members have been read.
template <class T>
concept JsonRecord = requires {
    T::JsonMembers();
};

template <class T>
concept HasBeforeWrite = requires(T& record) {
    record.OnBeforeWrite();
};

template <class T>
concept HasAfterRead = requires(T& record) {
    record.OnAfterRead();
};

}  // namespace Engine
