// Placeholder so the app target has a source until its modules land.
namespace app {}
