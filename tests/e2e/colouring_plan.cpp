#include "tests/e2e/colouring_plan.h"

#include "page/palette_colours.h"
#include "tests/e2e/expected_screens.h"

std::vector<uint8_t> ColouringPlan::Coloured() const {
  std::vector<uint8_t> indices = pristine;
  for (int pixel : region.pixels) indices[pixel] = kColour;
  return indices;
}

uint32_t ColouringPlan::Rgb() {
  const unsigned char* rgb = builtInColours[kColour];
  return rgb[0] << 16 | rgb[1] << 8 | rgb[2];
}

Image ColouringPlan::Filled() const {
  return paper::WithRegionIn(ReadPage(pristinePath), 0, 0, region, Rgb());
}

bool MakeColouringPlan(bool large, ColouringPlan* plan) {
  plan->pristinePath = std::string(QUILLO_PRISTINE_DATA) + "/SaveQL02/p0001.QL2";
  ReadPage(plan->pristinePath, &plan->pristine);
  return large ? paper::ChooseRegionOfSize(plan->pristine, 250000, plan->pristine.size(),
                                           &plan->region)
               : paper::ChooseRegion(plan->pristine, &plan->region);
}

bool ClickTheRegion(ProgramRun& program, const ColouringPlan& plan, const std::string& name) {
  if (!program.WaitForRegion(0, 0, ExpectedIntro(), 20, name + "_intro")) return false;
  program.Key("Return");
  if (!program.WaitForRegion(0, 0, ExpectedColouringScreen(plan.pristinePath, 1), 20,
                             name + "_page"))
    return false;
  program.Click(376 + 30, 9 + 32);
  program.Click(210 + 32, 694 + 32);
  program.Click(paper::kPageLeft + plan.region.seedX, paper::kPageTop + plan.region.seedY);
  return true;
}

bool SavedColoured(const std::string& data, const ColouringPlan& plan) {
  std::vector<uint8_t> saved;
  ReadPage(data + "/SaveQL02/p0001.QL2", &saved);
  return saved == plan.Coloured();
}
