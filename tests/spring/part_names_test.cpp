/*
 * Checks the names and values derived from a set of spring dimensions: the template path, four
 * variable assignments addressed by index, and the file name of the result. The folder and
 * separator are passed in, so Windows and Linux paths can be tested on one machine. Three
 * assignments carry finished texts with the unit mm, while the last one refers to the caller's own
 * n. Dimensions must therefore outlive the assignments formed from them.
 */
#include "spring/part_names.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "spring/failure.hpp"

namespace druckfeder {
namespace {

const NumberFormat comma{","};
const NumberFormat point{"."};

std::string textOf(const VariableAssignment& assignment) {
  // Throws std::bad_variant_access if the assignment holds the reference instead of a text, so
  // each use also checks which kind of value was formed.
  return std::get<std::string>(assignment.value);
}

TEST(PartNames, TableOfPathsAssignmentsAndResultNames) {
  struct Row {
    std::string what;
    const NumberFormat& format;
    std::string folder;
    std::string separator;
    SpringDimensions dimensions;  // L, D, d, n
    std::string templatePath;
    std::string länge;
    std::string drahtdurchmesser;
    std::string mittlererRadius;
    std::string resultFileName;
  };
  // Folder, separator and name are simply joined, so a folder that already ends in a separator
  // gets a second one. The result name lists d, D and L in that order: 2.5, 20 and 50 give
  // "2,5x20x50". The radius is half of D, so 12.25 becomes "6,125mm". Each number takes the form
  // of its own size: 0.00001 is written in full, but its half as "5e-06".
  const std::vector<Row> rows = {
      {"decimal comma",
       comma,
       "C:\\Konstruktion",
       "\\",
       {50, 20, 2.5, 8.5},
       "C:\\Konstruktion\\Feder_parametrisch_univ.par",
       "50mm",
       "2,5mm",
       "10mm",
       "C:\\Konstruktion\\Druckfeder DIN 2098-2,5x20x50.par"},
      {"decimal point",
       point,
       "C:\\Konstruktion",
       "\\",
       {50, 20, 2.5, 8.5},
       "C:\\Konstruktion\\Feder_parametrisch_univ.par",
       "50mm",
       "2.5mm",
       "10mm",
       "C:\\Konstruktion\\Druckfeder DIN 2098-2.5x20x50.par"},
      {"drive root keeps both backslashes",
       comma,
       "C:\\",
       "\\",
       {50, 20, 2.5, 8.5},
       "C:\\\\Feder_parametrisch_univ.par",
       "50mm",
       "2,5mm",
       "10mm",
       "C:\\\\Druckfeder DIN 2098-2,5x20x50.par"},
      {"odd mean diameter",
       comma,
       "C:\\Konstruktion",
       "\\",
       {50, 25, 2.5, 8.5},
       "C:\\Konstruktion\\Feder_parametrisch_univ.par",
       "50mm",
       "2,5mm",
       "12,5mm",
       "C:\\Konstruktion\\Druckfeder DIN 2098-2,5x25x50.par"},
      {"linux folder",
       comma,
       "/opt/druckfeder",
       "/",
       {35.5, 12.25, 1.25, 6},
       "/opt/druckfeder/Feder_parametrisch_univ.par",
       "35,5mm",
       "1,25mm",
       "6,125mm",
       "/opt/druckfeder/Druckfeder DIN 2098-1,25x12,25x35,5.par"},
      {"linux root",
       point,
       "/",
       "/",
       {35.5, 12.25, 1.25, 6},
       "//Feder_parametrisch_univ.par",
       "35.5mm",
       "1.25mm",
       "6.125mm",
       "//Druckfeder DIN 2098-1.25x12.25x35.5.par"},
      {"negative and tiny values",
       comma,
       "C:\\K",
       "\\",
       {-0.5, 0.00001, 0.000002, 0},
       "C:\\K\\Feder_parametrisch_univ.par",
       "-0,5mm",
       "2e-06mm",
       "5e-06mm",
       "C:\\K\\Druckfeder DIN 2098-2e-06x0,00001x-0,5.par"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A copy that can be changed, since the row is const and an assignment may hand out a writable
    // reference into the dimensions.
    SpringDimensions dimensions = row.dimensions;
    EXPECT_EQ(templatePath(row.folder, row.separator), row.templatePath);

    const VariableAssignment first = formVariableAssignment(0, dimensions, row.format);
    // The UTF-8 bytes of the umlaut are spelled out, which fixes the expected name whatever
    // encoding the compiler assumes. The hex escape ends at the n, as that is no hex digit.
    EXPECT_EQ(first.name, "L\xc3\xa4nge");
    EXPECT_EQ(textOf(first), row.länge);
    const VariableAssignment second = formVariableAssignment(1, dimensions, row.format);
    EXPECT_EQ(second.name, "Drahtdurchmesser");
    EXPECT_EQ(textOf(second), row.drahtdurchmesser);
    const VariableAssignment third = formVariableAssignment(2, dimensions, row.format);
    EXPECT_EQ(third.name, "mittlerer_Radius");
    EXPECT_EQ(textOf(third), row.mittlererRadius);
    const VariableAssignment fourth = formVariableAssignment(3, dimensions, row.format);
    EXPECT_EQ(fourth.name, "Steigung_Haupt_Anzahl");
    const double& coils = std::get<std::reference_wrapper<double>>(fourth.value).get();
    // Comparing addresses shows that the assignment points at this very variable; an equal value
    // alone would also fit a copy.
    EXPECT_EQ(&coils, &dimensions.n);
    EXPECT_EQ(coils, row.dimensions.n);

    EXPECT_EQ(resultFileName(row.folder, row.separator, dimensions, row.format),
              row.resultFileName);
  }
}

TEST(PartNames, CoilCountIsTheCallersOwnVariableAndNotInTheName) {
  SpringDimensions dimensions{50, 20, 2.5, 8.5};
  const VariableAssignment coils = formVariableAssignment(3, dimensions, comma);
  // The assignment is const, but the wrapper inside it still gives a writable double, so the
  // change arrives in the dimensions.
  std::get<std::reference_wrapper<double>>(coils.value).get() = 9.75;
  EXPECT_EQ(dimensions.n, 9.75);

  const SpringDimensions other{50, 20, 2.5, 3};
  // The two sets differ only in n, 9.75 against 3, so springs that differ in nothing else share
  // one file name.
  EXPECT_EQ(resultFileName("C:\\K", "\\", dimensions, comma),
            resultFileName("C:\\K", "\\", other, comma));
}

TEST(PartNames, IndexBeyondTheFourIsOutOfRange) {
  SpringDimensions dimensions{50, 20, 2.5, 8.5};
  // The valid indices run from 0 to 3, which makes the count itself the first index to be refused.
  EXPECT_THROW(formVariableAssignment(variableAssignmentCount, dimensions, comma),
               std::out_of_range);
}

TEST(PartNames, HalvingAMeanDiameterThatIsNotFiniteFails) {
  SpringDimensions dimensions{50, std::numeric_limits<double>::infinity(), 2.5, 8.5};
  // Half of infinity is still infinity, which must fail instead of ending up in a text.
  EXPECT_THROW(formVariableAssignment(2, dimensions, comma), Failure);
  dimensions.D = std::numeric_limits<double>::max();
  // The largest double is finite and so is its half; this shows that size alone does not cause the
  // failure above.
  EXPECT_EQ(textOf(formVariableAssignment(2, dimensions, comma)), "8,988465674311579e+307mm");
}

}  // namespace
}  // namespace druckfeder
