#pragma once
// Readable names for the cases of a parameterised test, so that a failing case can be read and run
// again by name (--gtest_filter, ctest -R):
//   INSTANTIATE_TEST_SUITE_P(Table, MyTest, ::testing::Values(...), loam::test::CaseName{});
// The name is the case's `name` member when it has one, else its printed value when gtest can print
// it (numbers, strings, enums, tuples of those, types with a PrintTo), else "Case<index>". Runs of
// characters other than letters and digits become one '_' (gtest allows nothing else); a name that
// is already taken in the suite gets its index appended.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace loam::test {

inline std::string CaseIdentifier(const std::string& text) {
    std::string out;
    bool gap = false;
    for (unsigned char c : text) {
        if (std::isalnum(c)) {
            if (gap && !out.empty()) out += '_';
            out += static_cast<char>(c);
            gap = false;
        } else {
            gap = true;
        }
    }
    return out;
}

struct CaseName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        std::string text;
        if constexpr (requires { std::string(info.param.name); }) {
            text = std::string(info.param.name);
        } else {
            text = ::testing::PrintToString(info.param);
            if (text.find("-byte object <") != std::string::npos) text.clear();
        }
        std::string name = CaseIdentifier(text);
        if (name.empty()) name = "Case" + std::to_string(info.index);
        // Names must be unique within the instantiation; gtest names its cases in index order, one
        // instantiation after another.
        static std::set<std::string> taken;
        if (info.index == 0) taken.clear();
        if (!taken.insert(name).second) name += "_" + std::to_string(info.index);
        return name;
    }
};

}  // namespace loam::test
