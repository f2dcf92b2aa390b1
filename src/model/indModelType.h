#pragma once
#include <cstdint>
#include <string>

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

// The nominal transmit output of a model type's power levels, in milliwatts, in the order of
// the channel's power choice: High, Medium, Low, Lowest. The licence-free digital model stays
// within the half watt its band allows; the others are handhelds of five watts.
struct indPowerLevels {
    const uint32_t* milliwatts;
    int count;

    // The level whose nominal output is nearest; between two equally near, the lower output.
    int Nearest(uint32_t mw) const
    {
        int best = 0;
        for (int i = 1; i < count; ++i) {
            const uint32_t d = mw > milliwatts[i] ? mw - milliwatts[i] : milliwatts[i] - mw;
            const uint32_t b =
                mw > milliwatts[best] ? mw - milliwatts[best] : milliwatts[best] - mw;
            if (d < b || (d == b && milliwatts[i] < milliwatts[best]))
                best = i;
        }
        return best;
    }
    // Watts as channel tables write them: "5.0W", "0.5W", "0.05W"; empty outside the levels.
    std::string Watts(int level) const
    {
        if (level < 0 || level >= count)
            return {};
        const uint32_t mw = milliwatts[level];
        std::string fraction = std::to_string(1000 + mw % 1000).substr(1);
        while (fraction.size() > 1 && fraction.back() == '0')
            fraction.pop_back();
        return std::to_string(mw / 1000) + "." + fraction + "W";
    }
};

inline indPowerLevels indPowerLevelsOf(int32_t modelType)
{
    static constexpr uint32_t kHandheld[] = {5000, 2000, 1000, 500};
    static constexpr uint32_t kPmr446[] = {500, 200, 100, 50};
    if (indModelTypeOf(modelType) == indModelType::Pmr446Digital)
        return {kPmr446, 4};
    return {kHandheld, 4};
}
