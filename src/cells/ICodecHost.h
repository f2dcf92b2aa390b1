#pragma once

class cmcFCache;
class ICellPopups;

// What the value codecs need of the program around them: the choice lists parsed from the
// overlay and the popup windows they open. The cell rules' host is one; the rules entry point
// puts it into every capsule it runs (cmcCellCapsule::host), so a codec finds both there and
// a language change, which builds a new cache, reaches every codec at once.
class ICodecHost {
public:
    virtual ~ICodecHost() = default;

    // Choice lists parsed from the overlay.
    virtual cmcFCache& Cache() = 0;
    // The windows the codecs open; null where no window can open (the codec then opens
    // nothing and reports no popup).
    virtual ICellPopups* Popups() = 0;
};
