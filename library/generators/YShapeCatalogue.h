#pragma once

#include <cstdint>

template <class T>
class YLibraryObject;

// The shared waveform catalogue of every signal generator: 16 one-cycle tables of 8192
// points between which the normal mode morphs, 37 step shapes of 1024 points for the step
// sequencer, and the name of each entry. Made on first use, freed at the library's end;
// built completely before any caller sees it, read-only afterwards.
class YShapeCatalogue
{
public:
    static constexpr int32_t TableLength = 8192;
    static constexpr int32_t TableCount = 16;
    static constexpr int32_t StepLength = 1024;
    static constexpr int32_t StepShapeCount = 37;
    static constexpr int32_t NameCount = TableCount + StepShapeCount;

    // Named table positions.
    static constexpr double Triangle = 1.0;
    static constexpr double Sine = 5.0;
    static constexpr double Rectangle = 11.0;
    static constexpr double Saw = 13.0;

    // The catalogue, built on first use (thread-safe; every later call returns at once).
    static const YShapeCatalogue& Get();

    const float* GetTable(int32_t number) const { return tables[number]; }
    const float* GetStepShape(int32_t number) const { return stepShapes[number]; }
    // Entries 0 to 15 name the tables, 16 + k the step shape k.
    static const char* GetName(int32_t entry);
    // The StepShapeCount names of the step shapes ("Default", "Linear up", ...).
    static const char* const* GetStepShapeNames();

private:
    friend class YLibraryObject<YShapeCatalogue>;
    YShapeCatalogue();
    void BuildTables();
    void BuildStepShapes();

    float tables[TableCount][TableLength];
    float stepShapes[StepShapeCount][StepLength];
};
