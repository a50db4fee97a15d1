#pragma once

// A processing state of a caller's own with which a plug-in is run: a job. Job states
// live in the caller's memory, are built there by the plug-in and destroyed in place
// (through the virtual destructor, without freeing). Inside a module host's state every
// module has a part of its own; Active tells whether the part takes part in the job
// (the module accepted the job's note).
class YJob
{
public:
    YJob() = default;
    YJob(const YJob&) = delete;
    YJob& operator=(const YJob&) = delete;
    virtual ~YJob() = default;

    virtual void Run() {}

    bool Active = false;
};
