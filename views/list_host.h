#pragma once
// What the four lists need of the window that holds them: each other, and
// the two things the window itself shows about them (the count label and
// the Undo item).

class CSatList;
class CTpList;
class CChannelList;
class CFavList;

class ListHost {
public:
    virtual CSatList& SatList() = 0;
    virtual CTpList& TpList() = 0;
    virtual CChannelList& ChannelList() = 0;
    virtual CFavList& FavList() = 0;
    virtual void UpdateChannelCountLabel() = 0;
    virtual void EnableUndo(bool enable) = 0;

protected:
    ~ListHost() = default;
};
