#pragma once
#include <cstdlib>

#include "cells/ICodecHost.h"

// The codecs' host of a test: the cache and the popup windows the test owns. A test that
// lets a codec reach a missing cache has a fault of its own, so that aborts.
class CodecHostStub : public ICodecHost {
public:
    cmcFCache* cache = nullptr;
    ICellPopups* popups = nullptr;

    cmcFCache& Cache() override
    {
        if (cache == nullptr)
            std::abort();
        return *cache;
    }
    ICellPopups* Popups() override { return popups; }
};
