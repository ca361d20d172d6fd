/*
 * Lets an object hear that a view has moved or been rescaled, through an interface and a tie that
 * passes its calls on to the extension behind `Target()`. An extension used with the tie needs its
 * own method for each of the three calls, with the same name.
 */
#pragma once

#include "ZemTie.h"

ZEM_DECLARE_HANDLE(ZemIRekViewPositioningObserver);

/// Is told when the position or the scale of a view changes.
class ZEM_EXPORT ZemIRekViewPositioningObserver : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIRekViewPositioningObserver);

public:
    virtual void OnPositioningModified() = 0;
    virtual void OnPositioningNotification2() = 0;
    virtual void OnPositioningNotification3() = 0;
};

template <class Extension>
class ZemIRekViewPositioningObserverTie final : public ZemTie<ZemIRekViewPositioningObserver, Extension> {
    void OnPositioningModified() override { this->Target().OnPositioningModified(); }
    void OnPositioningNotification2() override { this->Target().OnPositioningNotification2(); }
    void OnPositioningNotification3() override { this->Target().OnPositioningNotification3(); }
};
