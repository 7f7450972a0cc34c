#pragma once
// The Gerber job file of a fab order (.gbrjob): JSON as the Gerber job
// format gives it, saying which software made the order and when, the
// board's size and layers, its design rules and every other file of the
// order with its function.

#include <string>
#include <vector>

#include "export/board_geometry.h"
#include "export/export_settings.h"

struct JobFile {
  std::string path;  // its name in the order ("B.gtl")
  std::string function;
  std::string polarity;  // "Positive"
};

// The job file's text.
std::string GerberJobText(const ExportBoard& board, const ExportOptions& options,
                          const std::vector<JobFile>& files);
