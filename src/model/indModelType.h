#pragma once
#include <cstdint>

// The four radio models the program edits. The number is what the settings, the rules and
// the menus keep; the names are for the code that tells the models apart.
enum class indModelType : int32_t {
    Lmr = 0,
    Pmr = 1,
    DaloPmr = 2,  // PMR with the digital addressing (MSK)
    Pmr446Digital = 3,
};

inline indModelType indModelTypeOf(int32_t number)
{
    return static_cast<indModelType>(number);
}

// A frequency range a radio of a model type works in, both ends included, in hertz.
struct indBand {
    uint32_t low;
    uint32_t high;
};

// The ranges a model type's radios are built for: the PMR446 band for the licence-free
// digital model, VHF and UHF for the others. A channel frequency outside them is refused
// when typed and is an error in the checks before a write.
struct indBands {
    const indBand* first;
    int count;
    bool Holds(uint32_t hertz) const
    {
        for (int i = 0; i < count; ++i)
            if (hertz >= first[i].low && hertz <= first[i].high)
                return true;
        return false;
    }
};

inline indBands indBandsOf(int32_t modelType)
{
    static constexpr indBand kVhfUhf[] = {{136000000, 174000000}, {400000000, 480000000}};
    static constexpr indBand kPmr446[] = {{446000000, 446200000}};
    if (indModelTypeOf(modelType) == indModelType::Pmr446Digital)
        return {kPmr446, 1};
    return {kVhfUhf, 2};
}
