// ClassicTimeOut: the screen after a Classic or Mirror countdown ran out. It
// stores nothing (no stars, coins or passed level) and offers retry and the
// mode menu.
#pragma once

#include "Classes/results/ResultLayer.h"

class ClassicTimeOut : public ResultLayer {
public:
    CK_DECLARE_CLASS();
    static ClassicTimeOut* createNode() { return createLayer<ClassicTimeOut>(); }
    void initResource() override;

protected:
    ClassicTimeOut() = default;
    friend class CKLayer;
};
