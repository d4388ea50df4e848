#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/object.hpp"

namespace engine {

class CloneMap;
class Node;
class ScrollView;

// What a RecycledColumn shows: a count of entries, the template each entry's row is copied from,
// and how a row shows its entry. Rows are reused for other entries of the same template, so
// BindRow sets everything a row shows.
class RowSource {
 public:
  virtual size_t RowCount() const = 0;
  virtual const Node* RowTemplate(size_t index) const = 0;
  virtual void BindRow(size_t index, Node& row) = 0;

 protected:
  ~RowSource() = default;
};

// A long column in a scroll view that builds only the rows near the viewport: the rows in view
// and `overscan` viewports' worth above and below. Rows leaving that band go to a pool (inactive
// children of the column) and come back bound to other entries; two spacers stand in for the
// rows not built, so the column keeps its full height and the scroll bar its meaning. A row's
// height is measured when it is bound (laid out alone at the width the column gives it);
// entries never built count with the mean height of those measured. Frames cost the rows built,
// not the entries.
//
// The column's root carries the vertical layout (its spacing and top padding place the rows);
// `scroll` is the view the root scrolls in (anywhere inside its content); without it every row
// is built. The owner tells the column when entries change (Inserted, Removed, Reset) and calls
// Refresh once a frame (LateUpdate) and after a change it wants built at once.
class RecycledColumn {
 public:
  Node* root = nullptr;
  ScrollView* scroll = nullptr;
  float overscan = 1.0f;

  RecycledColumn() = default;
  // A copy takes the settings, not the rows (they belong to the original's column).
  RecycledColumn(const RecycledColumn& other);
  RecycledColumn& operator=(const RecycledColumn&) = delete;

  void Inserted(size_t index);
  void Removed(size_t index);
  // Every entry may have changed: the rows are recycled and the heights forgotten.
  void Reset();
  // Builds, next time, the rows of the column's end and scrolls there (a chat opening at its
  // newest message).
  void ShowEnd() { showEnd_ = true; }
  // Brings the built rows in line with the entries and the scroll position.
  void Refresh(RowSource& source);
  // Recycles every row and drops the pool: the column is empty until the next Refresh.
  void Clear();

  // The row showing entry `index`, or null when it is not built.
  Node* RowAt(size_t index) const;
  size_t FirstBuilt() const { return first_; }
  size_t BuiltCount() const { return rows_.size(); }
  // The built rows, in entry order.
  std::vector<Node*> BuiltRows() const;

  void RemapReferences(const CloneMap& map);

 private:
  struct Row {
    Handle<Node> node;
    const Node* kind = nullptr;
  };
  struct Band {
    size_t first = 0;
    size_t last = 0;  // one past
  };

  float HeightOf(size_t index) const;
  float Spacing() const;
  // The rows to build for a view whose top is `top` units below the column's top.
  Band WantedBand(size_t count, float top) const;
  void Build(RowSource& source, Band band);
  void Recycle(Row& row);
  Node* Take(const Node& kind);
  void RecycleFrom(size_t index);
  void Measure(size_t index, Node& row);
  void PlaceSpacers(size_t count);
  Node& Spacer(Handle<Node>& spacer, const char* name);
  void KeepInView(size_t anchor, float before);
  float Offset(size_t index) const;

  std::vector<float> heights_;  // negative: never measured
  float measuredTotal_ = 0.0f;
  size_t measuredCount_ = 0;
  size_t first_ = 0;
  std::vector<Row> rows_;
  std::vector<Row> pool_;
  Handle<Node> above_;
  Handle<Node> below_;
  bool showEnd_ = false;
  bool dirty_ = true;
  float lastTop_ = -1.0f;
  float lastExtent_ = -1.0f;
};

}  // namespace engine
