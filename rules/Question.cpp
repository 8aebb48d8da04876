/*
 * Turns the text of a level file into a Question, or throws a LevelFileError at the first problem
 * found. FromLevelText builds a short-lived LevelReader, whose Read parses the text, checks the
 * limits and converts the levels one by one in file order. Parser exceptions are turned into
 * messages inside Parse, and each failure raised here goes through Fail, so it carries the
 * resource name. Nothing partial is returned: the list is either complete or lost with the
 * exception.
 */
#include "rules/Question.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/json/JsonDepth.h"
#include "engine/json/RepeatedKeys.h"
#include "engine/log/Format.h"
#include "engine/log/Printable.h"
#include "rules/BoardLimits.h"

namespace {

using Json = nlohmann::json;

std::string TypeName(const Json& value) {
    // True for signed and unsigned integers alike, so the number test below is left with
    // floating-point values only.
    if (value.is_number_integer()) {
        return "an integer";
    }
    if (value.is_number()) {
        return "a fractional number";
    }
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "a value of another kind";
    }
}

// Line and column (from 1) of a byte offset into the level file.
std::string Where(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return Engine::Format("line {0}, column {1}", line, column);
}

class LevelReader {
public:
    LevelReader(std::string_view text, std::string_view resource)
        : text(text), resource(resource) {}

    Question Read() const {
        const Json document = Parse();
        // Parse either sets this key or throws, so the lookup always succeeds.
        const Json& list = document.at("questions");
        if (!list.is_array()) {
            Fail(Engine::Format("the level file must be a JSON array of level objects, not {0}",
                                TypeName(list)));
        }
        // Checked before the reserve and the loop, so an oversized list costs no further work.
        if (list.size() > BoardLimits::MaxLevels) {
            Fail(Engine::Format("has {0} levels; a level file may have at most {1}", list.size(),
                                BoardLimits::MaxLevels));
        }
        Question question;
        question.questions.reserve(list.size());
        std::size_t equations = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            question.questions.push_back(ReadLevel(list[i], i + 1));
            equations += question.questions.back().equations.size();
            // The limit is on the sum over all levels, and reading stops at the first level that
            // takes the sum past it.
            if (equations > BoardLimits::MaxEquations) {
                Fail(
                    Engine::Format("has more than {0} equations; a level file may have at most {0}",
                                   BoardLimits::MaxEquations));
            }
        }
        return question;
    }

private:
    // The file's text becomes the value of "questions", as if read wrapped in
    // {"questions": ...}. It is parsed on its own so that it has to be one JSON value: the
    // wrapped text alone would let `[], "x": 1` through as a bigger object.
    Json Parse() const {
        if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
            Fail("the file is empty; it must be a JSON array of level objects");
        }
        // Runs ahead of the parser, so text past the depth limit is refused before any value is
        // built from it.
        if (const auto deep = Engine::FindTooDeep(text)) {
            Fail(Engine::Format("it nests deeper than {0} levels at {1}", Engine::MaxJsonDepth,
                                Where(text, *deep)));
        }
        Json document;
        try {
            // Indexing the null document turns it into an object with this single key.
            document["questions"] = Engine::ParseRefusingRepeatedKeys<Json>(text);
        } catch (const Engine::RepeatedKey& repeated) {
            Fail(Engine::Format("not valid JSON: the key \"{0}\" appears twice in one object",
                                Engine::Printable(repeated.Key())));
        } catch (const Json::parse_error& error) {
            // The library counts bytes from 1 and reports one past the last byte for the end of
            // input. For a 5-byte text cut short, byte 6 becomes offset 5, which equals the size
            // and is reported as an early end.
            const std::size_t byte = error.byte > 0 ? error.byte - 1 : 0;
            if (byte >= text.size()) {
                Fail("not valid JSON: the text ends too early");
            }
            Fail("not valid JSON at " + Where(text, byte));
        } catch (const Json::out_of_range&) {
            Fail("not valid JSON: a number is too large");
        } catch (const Json::exception& error) {
            // Must stay the last of the library handlers: parse_error and out_of_range derive from
            // this type and would be caught here first.
            Fail(std::string("not valid JSON: ") + error.what());
        }
        return document;
    }

    QueData ReadLevel(const Json& level, std::size_t number) const {
        const std::string where = Engine::Format("level {0}", number);
        if (!level.is_object()) {
            Fail(Engine::Format("{0} must be an object, not {1}", where, TypeName(level)));
        }
        QueData data;
        if (const auto it = level.find("step"); it != level.end()) {
            // Past 64 bits a whole number is read as a double: too large, not fractional.
            if (it->is_number_float() && std::fabs(it->get<double>()) >= 9.2e18 &&
                it->get<double>() == std::floor(it->get<double>())) {
                Fail(Engine::Format("{0}: \"step\" is beyond the 32-bit range", where));
            }
            if (!it->is_number_integer()) {
                Fail(Engine::Format("{0}: \"step\" must be an integer, not {1}", where,
                                    TypeName(*it)));
            }
            // The parser stores non-negative integers as unsigned and negative ones as signed, so
            // each is compared in its own type. Read as signed, 18446744073709551615 would turn
            // into -1 and pass the range check.
            const bool negative = it->is_number_integer() && !it->is_number_unsigned();
            const auto inRange =
                negative ? it->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min()
                         : it->get<std::uint64_t>() <=
                               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
            if (!inRange) {
                Fail(Engine::Format("{0}: \"step\" is beyond the 32-bit range", where));
            }
            // Exact, since the value is already known to fit 32 bits.
            data.step = static_cast<std::int32_t>(it->get<std::int64_t>());
        }
        if (const auto it = level.find("title"); it != level.end()) {
            if (!it->is_string()) {
                Fail(Engine::Format("{0}: \"title\" must be a string, not {1}", where,
                                    TypeName(*it)));
            }
            data.title = it->get<std::string>();
        }
        if (const auto it = level.find("equations"); it != level.end()) {
            if (!it->is_array()) {
                Fail(Engine::Format("{0}: \"equations\" must be an array of strings, not {1}",
                                    where, TypeName(*it)));
            }
            // An empty array is accepted and gives a level without equations; the strings are
            // copied without looking at their content.
            for (std::size_t i = 0; i < it->size(); ++i) {
                const Json& equation = (*it)[i];
                if (!equation.is_string()) {
                    Fail(Engine::Format("{0}, equation {1}: must be a string, not {2}", where,
                                        i + 1, TypeName(equation)));
                }
                data.equations.push_back(equation.get<std::string>());
            }
        }
        return data;
    }

    // Never returns, which lets callers use a value right after a failed check without an else
    // branch.
    [[noreturn]] void Fail(const std::string& what) const {
        throw LevelFileError(std::string(resource) + ": " + what);
    }

    // Both views borrow the caller's memory, which must outlive the reader; the resulting Question
    // holds its own copies of the strings.
    std::string_view text;
    std::string_view resource;
};

}  // namespace

Question Question::FromLevelText(std::string_view text, std::string_view resourceName) {
    return LevelReader(text, resourceName).Read();
}
