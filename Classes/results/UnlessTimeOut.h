// UnlessTimeOut: the end of an Unless or Free run. It shows the run's points
// and the best points, which it keeps per mode, season and the session's
// stage, always under level 1.
#pragma once

#include "Classes/results/ResultLayer.h"

class UnlessTimeOut : public ResultLayer {
public:
    CK_DECLARE_CLASS();
    static UnlessTimeOut* createNode() { return createLayer<UnlessTimeOut>(); }
    void initResource() override;

protected:
    UnlessTimeOut() = default;
    friend class CKLayer;
};
