#pragma once

#include "data/YEnvelope.h"
#include "params/YIndexedParameter.h"
#include "params/YParameterGroup.h"

#include <memory>
#include <vector>

class YMultiParameterOwner;
class YParameterOwner;
class YParameterTargetOwner;

// The points of an envelope as plug-in parameters, four per point (parameter k belongs
// to point k / 4 and to its x, y, curvature or smoothness for k mod 4 = 0..3), for at
// most MaxPoints points. The parameters exist while the envelope is "Assignable" or the
// configuration's "ACM" is on, as of the last UpdateParameters.
//
// Each point has two sides: the real point that editors and SetNormalized change, and its
// record in the envelope's parameter view, which automation and modulation drive through
// ApplyNormalized (the processing side). With the envelope's ViewApart flag off, writes of
// real points also refresh the view.
class YEnvelopeParameterSet : public YParameterGroup, public YIndexedParameterSet
{
public:
    YEnvelopeParameterSet();
    ~YEnvelopeParameterSet() override;

    // Takes owner, envelope and name, follows the envelope's edits, joins the owner's
    // group list when asked, then UpdateParameters.
    void Bind(YParameterOwner* owner, YEnvelope* envelope, const YString& name, bool registerSet);
    // Makes the 4 x MaxPoints parameters when the envelope is "Assignable" or "ACM" is on
    // (the first 4 x HostPoints offered to the host when HostVisible), or deletes them
    // otherwise. False only when none exist and none are wanted.
    bool UpdateParameters();
    // Grows the list to count parameters, or cuts it down when shrinking is allowed.
    void ResizeParameters(int32_t count, bool allowShrinking);
    // Whether one point parameter of an "Assignable" envelope is a controller's target.
    bool IsControllerTarget(YParameterTargetOwner& root) const;
    // The envelope's edit event: the changed point's parameters (all for -1) are marked
    // changed, then the view follows the real points unless ViewApart is set.
    void OnEnvelopeEdited(YEnvelopeEventArgs& args);
    // Puts the envelope into parameter mode and lists every point parameter under the name.
    void RegisterParameters(YMultiParameterOwner* plugin) override;
    // Copies the first points (at most the view's 32) into the parameter view.
    void SnapshotPoints();

    // Writes n into the parameter view of point k / 4 (the processing side).
    void ApplyNormalized(int32_t k, double n);
    // Writes n into the real point and tells the envelope's listeners; false when the
    // point does not exist.
    bool SetNormalized(int32_t k, double n);
    double GetNormalizedProcessing(int32_t k) const;
    double GetNormalized(int32_t k) const;

    int32_t GetParameterCount() const { return int32_t(parameters.size()); }
    YIndexedParameter& GetParameter(int32_t k) const { return *parameters[size_t(k)]; }
    YEnvelope* GetEnvelope() const { return envelope; }
    const YString& GetName() const { return name; }
    void SetName(const YString& text) { name = text; }

    // YIndexedParameterSet
    void NotifyIndexedChanged(int32_t index, double normalized) override;
    bool SetIndexedNormalized(int32_t index, double normalized) override { return SetNormalized(index, normalized); }
    double GetIndexedNormalizedProcessing(int32_t index) const override { return GetNormalizedProcessing(index); }
    double GetIndexedNormalized(int32_t index) const override { return GetNormalized(index); }
    void ApplyIndexedValue(int32_t) override { SnapshotPoints(); }
    void RememberIndexedValue(int32_t) override {}
    YString GetIndexedDisplayName(int32_t index, bool shortForm) const override;
    YString GetIndexedValueText(int32_t index) const override;
    YString IndexedNormalizedToText(int32_t index, double normalized) const override;
    double IndexedTextToNormalized(int32_t index, const YString& text) const override;

    int32_t VersionMark = 0;
    bool HostVisible = false; // the first HostPoints points may be offered to the host
    int32_t MaxPoints = 32;
    int32_t HostPoints = 5;

    // Whether every envelope and generator offers its extended parameters (the process
    // configuration's "ACM"; off until the plug-in core reads it and sets it).
    static bool ExtendedParametersForAll();
    static void SetExtendedParametersForAll(bool on);

protected:
    // After a write of the parameter view (also when nothing was written).
    virtual void OnViewWritten() {}

private:
    // Writes n into field k mod 4 of the record; neighbours bound x writes.
    void WritePoint(YEnvelope::Point& point, int32_t k, double n, int32_t pointIndex) const;
    // Under the envelope's lock: the view takes the real points, the counter advances.
    void RefreshView();
    // The posted change event of the envelope (one delivery pending at most).
    void PostEnvelopeChange();

    YParameterOwner* owner = nullptr;
    YEnvelope* envelope = nullptr;
    std::vector<std::unique_ptr<YIndexedParameter>> parameters;
    YString name;
    bool listed = false;
};
