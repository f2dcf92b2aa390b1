/*
 * Reads and writes bank sizes, the bank bitmap and the alias count in the image as 16-bit values
 * or bits. It derives channel numbering from the sizes by summing them in bank order. Reads
 * through GetU16 give 0 and writes through SetU16 are skipped when the image is not whole, so
 * sizes and the count read as 0 on a short image. In-use counts load each channel record through
 * datCh, using the record kind that datCountKind picks for the model type.
 */
#include "model/datChBanks.h"

#include "model/datCh.h"

namespace {

using indMemMap::kBankBitmap;
using indMemMap::kBankSizes;
using indMemMap::kStatusCount;

int32_t GetU16(indMemMap::ConstImage image, int32_t a)
{
    return indMemMap::IsWhole(image) ? indMemMap::Get16(image, a) : 0;
}

void SetU16(indMemMap::Image image, int32_t a, int32_t v)
{
    if (indMemMap::IsWhole(image))
        indMemMap::Put16(image, a, v);
}

bool IsBank(int32_t b)
{
    return b >= 0 && b < kDatBanks;
}

}  // namespace

int32_t datBankSize(indMemMap::ConstImage image, int32_t b)
{
    return IsBank(b) ? GetU16(image, kBankSizes + 2 * b) : 0;
}

bool datBankMode(indMemMap::ConstImage image)
{
    for (int32_t b = 1; b < kDatBanks; ++b)
        if (datBankSize(image, b) != 0)
            return true;
    return false;
}

int32_t datSetBankSize(indMemMap::Image image, int32_t b, int32_t n)
{
    if (!IsBank(b))
        return 0;
    // The value is clamped to 0 to 65535 before storing: 70000 is stored as 65535 and -3 as 0. The
    // return re-reads the size, so it is 0 when the write was skipped.
    SetU16(image, kBankSizes + 2 * b, n < 0 ? 0 : (n > 0xFFFF ? 0xFFFF : n));
    return datBankSize(image, b);
}

int32_t datChannelsBefore(indMemMap::ConstImage image, int32_t n)
{
    int32_t sum = 0;
    for (int32_t b = 0; b < n && b < kDatBanks; ++b)
        sum += datBankSize(image, b);
    return sum;
}

int32_t datLastChannelOfBank(indMemMap::ConstImage image, int32_t b)
{
    // With sizes 10 and 5, bank 1 ends at channel 15 - 1 = 14. An empty bank 0 would give -1,
    // which is raised to 0.
    int32_t last = datChannelsBefore(image, b + 1) - 1;
    return last < 0 ? 0 : last;
}

int32_t datTotalChannels(indMemMap::ConstImage image)
{
    return datChannelsBefore(image, kDatBanks);
}

int32_t datBankOfChannel(indMemMap::ConstImage image, int32_t c)
{
    int32_t first = 0;
    for (int32_t b = 0; b < kDatBanks; ++b) {
        // Banks cover consecutive ranges. With sizes 10 and 5, channel 12 falls in bank 1, while a
        // negative channel, or one at or past the total, falls through to kDatBanks.
        int32_t next = first + datBankSize(image, b);
        if (c >= first && c < next)
            return b;
        first = next;
    }
    return kDatBanks;
}

int32_t datCountKind(int32_t modelType)
{
    // Model types 1 and 2 share the PMR channel records for counting.
    switch (indModelTypeOf(modelType)) {
        case indModelType::Lmr:
            return datKindNumber(datKind::LmrChannel);
        case indModelType::Pmr446Digital:
            return datKindNumber(datKind::Pmr446Channel);
        default:
            return datKindNumber(datKind::PmrChannel);
    }
}

namespace {

int32_t CountUsed(indMemMap::ConstImage image, int32_t first, int32_t last, int32_t modelType)
{
    // The range is clipped to the record slots. An empty bank gives a last channel one below the
    // first, so nothing is counted.
    if (first < 0)
        first = 0;
    if (last > kDatChannelSlots - 1)
        last = kDatChannelSlots - 1;
    // The record accessor writes only on Store; loading through a const image is safe.
    datCh ch(indMemMap::Image(const_cast<uint8_t*>(image.data()), image.size()));
    int32_t kind = datCountKind(modelType);
    int32_t used = 0;
    for (int32_t c = first; c <= last; ++c) {
        ch.Load(kind, c);
        if (ch.InUse())
            ++used;
    }
    return used;
}

}  // namespace

int32_t datUsedChannelsInBank(indMemMap::ConstImage image, int32_t b, int32_t modelType)
{
    if (!IsBank(b))
        return 0;
    return CountUsed(image, datChannelsBefore(image, b), datChannelsBefore(image, b + 1) - 1,
                     modelType);
}

int32_t datUsedChannels(indMemMap::ConstImage image, int32_t modelType)
{
    int32_t sum = 0;
    for (int32_t b = 0; b < kDatBanks; ++b)
        sum += datUsedChannelsInBank(image, b, modelType);
    return sum;
}

int32_t datUsedChannels16(indMemMap::ConstImage image, int32_t modelType)
{
    return CountUsed(image, 0, kDatChannelSlots - 1, modelType);
}

bool datBankFlag(indMemMap::ConstImage image, int32_t b)
{
    if (!IsBank(b) || !indMemMap::IsWhole(image))
        return false;
    // Bank 3 tests the bit 0x80 >> 3 = 0x10 in byte kBankBitmap + 0.
    return (image[kBankBitmap + b / 8] & (0x80 >> (b % 8))) != 0;
}

void datSetBankFlag(indMemMap::Image image, int32_t b, bool on)
{
    if (!IsBank(b) || !indMemMap::IsWhole(image))
        return;
    uint8_t mask = static_cast<uint8_t>(0x80 >> (b % 8));
    uint8_t& byte = image[kBankBitmap + b / 8];
    byte = on ? (byte | mask) : (byte & ~mask);
}

std::string datBankName(int32_t)
{
    return "Free";
}

int32_t datStatusCount(indMemMap::ConstImage image)
{
    return GetU16(image, kStatusCount);
}

int32_t datStatusIncrement(indMemMap::Image image)
{
    int32_t n = datStatusCount(image);
    // The count saturates at 65535 here and at 0 on decrement; both return the re-read count.
    if (n < 0xFFFF)
        SetU16(image, kStatusCount, n + 1);
    return datStatusCount(image);
}

int32_t datStatusDecrement(indMemMap::Image image)
{
    int32_t n = datStatusCount(image);
    if (n > 0)
        SetU16(image, kStatusCount, n - 1);
    return datStatusCount(image);
}
