// Placeholder so the tovik target has a source until its modules land.
namespace tovik {}
