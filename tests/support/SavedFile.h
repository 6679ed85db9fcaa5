// readSavedFile: the user storage's backing file as a dictionary, as the
// last flush left it; an empty dictionary when there is no file yet.
#pragma once

#include <filesystem>

#include "engine/core/Value.h"

engine::RefPtr<engine::Dictionary> readSavedFile(const std::filesystem::path& file);
