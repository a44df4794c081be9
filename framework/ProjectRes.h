#pragma once
// The project's resource folder: every project resource (tables, templates, sounds) is
// addressed as ProjectRes::Path("UI/...") = short name + "/" + path. The launcher's
// resource folder name is given once at start-up (DataMgr.Init); "Stackworks" before that.

#include <string>

class ProjectRes {
public:
    static std::string Path(const std::string& path) { return ShortName() + "/" + path; }
    static const std::string& ShortName();
    static void SetShortName(const std::string& name);
};
