#pragma once

#include <cstdint>
#include <string>

namespace flickvane {

// Sends a subtitle file to the product server as a multipart form (field
// "srt") and returns the "Location" header of its answer, which names the
// stored copy. fileName may carry a folder; only its last part is sent.
// Failures give an empty text; LastFetchFailure (net/fetch_failure.h) says why.
std::string UploadSubtitle(const std::string& fileName, const std::string& content);

// The same upload to a given server: POST serverURL + "/upload.php?" with
// refererURL + "/?" as the referer.
std::string UploadSubtitleTo(const std::string& serverURL, const std::string& refererURL,
                             const std::string& fileName, const std::string& content);

// Pieces of the upload, public for tests.

// A new random boundary: 0..2147483646 as 15 upper-case hexadecimal digits.
std::string NewMultipartBoundary();
std::string MultipartBoundaryText(uint32_t value);

// The file name as it goes into the form: the part after the last "\" or
// "/", double quotes written as %22 and line breaks dropped, so the name
// cannot end its quoted string or add header lines.
std::string MultipartFileName(const std::string& fileName);

// The complete request body for one file.
std::string SubtitleMultipartBody(const std::string& boundary, const std::string& fileName,
                                  const std::string& content);

}  // namespace flickvane
