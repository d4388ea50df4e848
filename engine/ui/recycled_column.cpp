/*
 * Keeps a contiguous window of rows built around the viewport of a long list. Refresh finds the
 * scroll position, lets WantedBand pick the entries and Build recycle, reuse and bind rows, then
 * sizes the spacers, lays the content out and corrects the scroll position. Binding measures rows,
 * which changes the estimated offsets, so band and build repeat for a few passes. Throughout,
 * rows_[k] shows entry first_ + k and heights_ has one slot per entry; Inserted, Removed and Reset
 * keep both in step and set dirty_ so that the next Refresh does the work.
 */
#include "engine/ui/recycled_column.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/clone_map.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"

namespace engine {
namespace {

// The height an entry counts with before any row has been measured.
constexpr float FirstGuess = 120.0f;
// Enough passes to fill a band whose first guesses of the heights were far off.
constexpr int MaxPasses = 4;

Rect ViewportRect(const ScrollView& scroll) {
  if (const RectTransform* view = scroll.viewport.Get()) return view->GetRect();
  return NodeRect(scroll.GetNode());
}

}  // namespace

RecycledColumn::RecycledColumn(const RecycledColumn& other)
    : root(other.root), scroll(other.scroll), overscan(other.overscan) {}

void RecycledColumn::RemapReferences(const CloneMap& map) {
  root = map.Remap(root);
  scroll = map.Remap(scroll);
}

// Rows measured at 80 and 100 make every unmeasured entry count as 90, so each new measurement can
// shift the estimated offsets of all entries after an unmeasured one.
float RecycledColumn::HeightOf(size_t index) const {
  if (heights_[index] >= 0.0f) return heights_[index];
  return measuredCount_ > 0 ? measuredTotal_ / static_cast<float>(measuredCount_) : FirstGuess;
}

float RecycledColumn::Spacing() const {
  const LayoutGroup* group = root ? root->GetComponent<LayoutGroup>() : nullptr;
  return group ? group->spacing : 0.0f;
}

// Distance from the column's top to the top of entry `index`, by the same rule the layout follows:
// top padding, then each earlier row plus one spacing. The cost grows with `index`.
float RecycledColumn::Offset(size_t index) const {
  const LayoutGroup* group = root ? root->GetComponent<LayoutGroup>() : nullptr;
  // Summed in double: thousands of rows would otherwise drift by whole units.
  double offset = group ? group->padding.top : 0.0f;
  const float spacing = Spacing();
  for (size_t i = 0; i < index; ++i) offset += HeightOf(i) + spacing;
  return static_cast<float>(offset);
}

RecycledColumn::Band RecycledColumn::WantedBand(size_t count, float top) const {
  if (count == 0) return {};
  if (!scroll) return {0, count};
  const Rect view = ViewportRect(*scroll);
  const float spacing = Spacing();
  // Collects rows backwards from the last entry: with a 400 high view, overscan 1 and rows of 100
  // without spacing, 800 is wanted, so 50 entries give the band 42 to 50.
  if (showEnd_) {
    const float wanted = view.height * (1.0f + overscan);
    size_t first = count;
    float covered = 0.0f;
    while (first > 0 && covered < wanted) covered += HeightOf(--first) + spacing;
    return {first, count};
  }
  // With rows of 100, no spacing or padding, a 400 high view, overscan 1 and top 1000, the range
  // is 600 to 1800. Entry 5 is the first whose bottom reaches 600, and adding rows until 1800 ends
  // the band before entry 18.
  const float from = top - overscan * view.height;
  const float to = top + (1.0f + overscan) * view.height;
  const LayoutGroup* group = root->GetComponent<LayoutGroup>();
  double y = group ? group->padding.top : 0.0f;
  Band band{count - 1, count};
  size_t i = 0;
  for (; i < count; ++i) {
    const float height = HeightOf(i);
    if (y + height >= from) break;
    y += height + spacing;
  }
  // A view past the end leaves i at count; the clamps then still give a band of one row, the last
  // entry.
  band.first = std::min(i, count - 1);
  for (; i < count && y < to; ++i) y += HeightOf(i) + spacing;
  band.last = std::max(i, band.first + 1);
  return band;
}

// Reuses a pooled row made from the same template, or instantiates one under the root. Returns
// null only when the root is in no scene.
Node* RecycledColumn::Take(const Node& kind) {
  for (auto it = pool_.begin(); it != pool_.end(); ++it) {
    if (it->kind != &kind) continue;
    Node* node = it->node.Get();
    pool_.erase(it);
    // A pooled node may have been destroyed meanwhile; its entry is already erased, so the retry
    // looks at a shorter pool and must end.
    if (!node || node->IsDestroyPending()) return Take(kind);
    node->SetActive(true);
    return node;
  }
  Scene* scene = root->GetScene();
  if (!scene) return nullptr;
  Node& made = scene->Instantiate(kind, root);
  made.SetActive(true);
  return &made;
}

// Hides the row and keeps it for Take, together with its template. A node that is gone or about to
// be destroyed is not pooled. The slot is emptied, but removing it from rows_ is left to the
// caller.
void RecycledColumn::Recycle(Row& row) {
  if (Node* node = row.node.Get(); node && !node->IsDestroyPending()) {
    node->SetActive(false);
    pool_.push_back(row);
  }
  row = {};
}

// Needs an index of at least first_, since the subtraction is unsigned. Everything after the index
// goes too, because rows_ can hold no gap and the later rows' positions no longer match their
// entries.
void RecycledColumn::RecycleFrom(size_t index) {
  const size_t from = index - first_;
  for (size_t k = from; k < rows_.size(); ++k) Recycle(rows_[k]);
  rows_.resize(from);
}

// Moves the window to `band`: rows outside it are recycled first, so that the binding below can
// reuse them, then the missing entries are bound before and after the rows that stay. Rows that
// stay are not bound again.
void RecycledColumn::Build(RowSource& source, Band band) {
  // The upper spacer must exist before the rows are ordered, because they take sibling places from
  // 1 on.
  Spacer(above_, "Rows Above").SetAsFirstSibling();
  const size_t built = first_ + rows_.size();
  // No overlap with the built rows: nothing can stay, and first_ jumps to the new band below.
  if (band.first >= built || band.last <= first_) {
    for (Row& row : rows_) Recycle(row);
    rows_.clear();
  } else {
    size_t drop = 0;
    while (first_ + drop < band.first) Recycle(rows_[drop++]);
    rows_.erase(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(drop));
    first_ += drop;
    while (first_ + rows_.size() > band.last) {
      Recycle(rows_.back());
      rows_.pop_back();
    }
  }
  if (rows_.empty()) first_ = band.first;
  // An entry without a template or node still yields an empty Row, so that positions in rows_ keep
  // matching entries.
  const auto bind = [&](size_t index) {
    Row row;
    row.kind = source.RowTemplate(index);
    if (row.kind) {
      if (Node* node = Take(*row.kind)) {
        source.BindRow(index, *node);
        Measure(index, *node);
        row.node = Handle<Node>(node);
      }
    }
    return row;
  };
  std::vector<Row> before;
  // Gathered in a separate list and inserted in one go; first_ moves only afterwards, since it
  // bounds this loop.
  for (size_t index = band.first; index < first_; ++index) before.push_back(bind(index));
  rows_.insert(rows_.begin(), before.begin(), before.end());
  first_ = band.first;
  for (size_t index = first_ + rows_.size(); index < band.last; ++index)
    rows_.push_back(bind(index));
  // Built rows in entry order after the upper spacer; pooled rows are inactive wherever they are.
  size_t place = 1;
  for (Row& row : rows_)
    if (Node* node = row.node.Get()) node->SetSiblingIndex(place++);
}

void RecycledColumn::Measure(size_t index, Node& row) {
  // The width the column will give the row, then the height the row asks for at that width:
  // what the next layout pass makes of it, without laying out the whole column now.
  const LayoutGroup* group = root->GetComponent<LayoutGroup>();
  if (group && group->controlChildWidth) {
    const float inner = NodeRect(*root).width - group->padding.left - group->padding.right;
    const LayoutSizes sizes = GetLayoutSizes(row, 0);
    const float flexible =
        group->childForceExpandWidth ? std::max(sizes.flexible, 1.0f) : sizes.flexible;
    EnsureRectTransform(row).SetSize(
        0, std::max(sizes.min, flexible > 0.0f ? inner : std::min(inner, sizes.preferred)));
  }
  RebuildLayoutImmediate(row);
  const float height =
      group && group->controlChildHeight ? GetLayoutSizes(row, 1).preferred : NodeRect(row).height;
  // Keeps the running total equal to the sum of the known heights: a first measurement adds the
  // height and raises the count, a repeated one adds only the difference, so 100 becoming 130 adds
  // 30.
  float& known = heights_[index];
  if (known < 0.0f) {
    ++measuredCount_;
    measuredTotal_ += height;
  } else {
    measuredTotal_ += height - known;
  }
  known = height;
}

Node& RecycledColumn::Spacer(Handle<Node>& spacer, const char* name) {
  if (Node* existing = spacer.Get()) return *existing;
  Node& made = root->CreateChild(name);
  EnsureRectTransform(made);
  made.AddComponent<LayoutElement>();
  spacer = Handle<Node>(&made);
  return made;
}

void RecycledColumn::PlaceSpacers(size_t count) {
  const float spacing = Spacing();
  // The layout puts its own spacing between spacer and neighbouring row, so n hidden rows
  // contribute n - 1 gaps: 10 rows of 40 with spacing 5 make 445. The range must not be empty, or
  // the unsigned count would wrap.
  const auto sum = [&](size_t from, size_t to) {
    double total = 0.0;
    for (size_t i = from; i < to; ++i) total += HeightOf(i);
    return static_cast<float>(total + spacing * static_cast<double>(to - from - 1));
  };
  const size_t built = first_ + rows_.size();
  const auto place = [&](Handle<Node>& handle, const char* name, bool shown, float height) {
    // A spacer that was never needed is not created just to be hidden.
    if (!shown && !handle.Get()) return;
    Node& spacer = Spacer(handle, name);
    spacer.SetActive(shown);
    auto& element = *spacer.GetComponent<LayoutElement>();
    // Marking only real changes keeps an unchanged spacer from causing another visual update.
    if (shown && element.preferredHeight != height) {
      element.preferredHeight = height;
      spacer.MarkVisualChange();
    }
  };
  place(above_, "Rows Above", first_ > 0, first_ > 0 ? sum(0, first_) : 0.0f);
  place(below_, "Rows Below", built < count, built < count ? sum(built, count) : 0.0f);
  if (Node* node = above_.Get()) node->SetAsFirstSibling();
  if (Node* node = below_.Get()) node->SetAsLastSibling();
}

// If the rows above the anchor turned out 30 taller than estimated, the content moves up by 30 and
// the anchor stays in place on screen. Shifts under half a unit are ignored.
void RecycledColumn::KeepInView(size_t anchor, float before) {
  RectTransform* content = scroll ? scroll->content.Get() : nullptr;
  if (!content || anchor < first_ || anchor >= first_ + rows_.size()) return;
  const float moved = Offset(anchor) - before;
  if (std::fabs(moved) < 0.5f) return;
  content->SetAnchoredPosition(content->AnchoredPosition() - Vec2{0.0f, moved});
}

void RecycledColumn::Refresh(RowSource& source) {
  if (!root) return;
  const size_t count = source.RowCount();
  // A count that differs from the recorded one means changes went unreported, so all rows and
  // heights are dropped. A change that leaves the count equal is not noticed here.
  if (heights_.size() != count) {
    Reset();
    heights_.assign(count, -1.0f);
  }
  float top = 0.0f;
  float extent = 0.0f;
  if (scroll) {
    const Rect view = ViewportRect(*scroll);
    top = view.y - NodeRect(*root).y;
    extent = view.height;
  }
  // The usual frame ends here: nothing changed, and neither the scroll position nor the view
  // height moved.
  if (!dirty_ && !showEnd_ && top == lastTop_ && extent == lastExtent_) return;

  // The first built row in view stays where it is on the screen when rows above it change.
  const float spacing = Spacing();
  size_t anchor = first_;
  float anchorBefore = rows_.empty() ? 0.0f : Offset(first_);
  // Skips built rows that lie, with their spacing, wholly above the view's top, but stops at the
  // last built row.
  while (anchor + 1 < first_ + rows_.size() && anchorBefore + HeightOf(anchor) + spacing <= top)
    anchorBefore += HeightOf(anchor++) + spacing;

  // Measuring rows changes the guess for the rows never built, and with it where every row
  // above the view starts: the band is placed around the anchor, as the screen will show it.
  const bool anchored = !rows_.empty() && !showEnd_;
  bool built = false;
  for (int pass = 0; pass < MaxPasses; ++pass) {
    const float viewTop = anchored ? Offset(anchor) + (top - anchorBefore) : top;
    const Band band = WantedBand(count, viewTop);
    // The band asked for is already built, so further passes would change nothing.
    if (band.first == first_ && band.last == first_ + rows_.size()) break;
    Build(source, band);
    built = true;
  }
  if (built || dirty_ || showEnd_) {
    PlaceSpacers(count);
    // Laid out at once: the scroll view keeps the content inside the viewport by its size,
    // which must already be the new one when it next looks.
    if (scroll && scroll->content.Get())
      RebuildLayoutImmediate(scroll->content.Get()->GetNode());
    else
      RebuildLayoutImmediate(*root);
    if (showEnd_ && scroll) {
      // Movement left over from a scroll could otherwise carry the view away from the end just
      // set.
      scroll->StopMovement();
      scroll->SetVerticalNormalizedPosition(0.0f);
    } else if (anchored) {
      KeepInView(anchor, anchorBefore);
    }
    root->MarkVisualChange();
  }
  showEnd_ = false;
  dirty_ = false;
  if (scroll) {
    // Read again because the scroll position may just have been corrected; the old top would look
    // like scrolling in the next Refresh.
    const Rect view = ViewportRect(*scroll);
    lastTop_ = view.y - NodeRect(*root).y;
    lastExtent_ = view.height;
  }
}

// Before the window, only the entry numbers shift, so the built rows stay and first_ follows.
// Inside it, rows from the index on are recycled; after it, just the new unmeasured height is
// recorded.
void RecycledColumn::Inserted(size_t index) {
  index = std::min(index, heights_.size());
  heights_.insert(heights_.begin() + static_cast<std::ptrdiff_t>(index), -1.0f);
  if (index < first_)
    ++first_;
  else if (index < first_ + rows_.size())
    RecycleFrom(index);
  dirty_ = true;
}

void RecycledColumn::Removed(size_t index) {
  if (index >= heights_.size()) return;
  // The height leaves the total and count too, or the mean used for unmeasured entries would still
  // include it.
  if (heights_[index] >= 0.0f) {
    --measuredCount_;
    measuredTotal_ -= heights_[index];
  }
  heights_.erase(heights_.begin() + static_cast<std::ptrdiff_t>(index));
  if (index < first_)
    --first_;
  else if (index < first_ + rows_.size())
    RecycleFrom(index);
  dirty_ = true;
}

void RecycledColumn::Reset() {
  for (Row& row : rows_) Recycle(row);
  rows_.clear();
  first_ = 0;
  heights_.clear();
  measuredTotal_ = 0.0f;
  measuredCount_ = 0;
  dirty_ = true;
}

void RecycledColumn::Clear() {
  Reset();
  if (Node* node = above_.Get()) node->SetActive(false);
  if (Node* node = below_.Get()) node->SetActive(false);
}

Node* RecycledColumn::RowAt(size_t index) const {
  if (index < first_ || index >= first_ + rows_.size()) return nullptr;
  return rows_[index - first_].node.Get();
}

std::vector<Node*> RecycledColumn::BuiltRows() const {
  std::vector<Node*> built;
  for (const Row& row : rows_)
    if (Node* node = row.node.Get()) built.push_back(node);
  return built;
}

}  // namespace engine
