// Placeholder so the quillet target has a source until its modules land.
namespace quillet {}
