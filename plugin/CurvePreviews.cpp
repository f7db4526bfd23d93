/*
 * Has the chain write its curve and signal previews into buffers, then copies them into curve and
 * signal.
 */
#include "plugin/CurvePreviews.h"

CurvePreviews::CurvePreviews()
    : curve(DistortionChain::kCurvePreviewPoints),
      signal(DistortionChain::kSignalPreviewFrames)
{
}

void CurvePreviews::Compute(DistortionChain& chain)
{
    chain.ComputeCurvePreview(mCurve, mSignal);
    curve.Assign(mCurve);
    signal.Assign(mSignal);
}
