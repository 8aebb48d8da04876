export default { name: 'screenshot', run: async () => { throw new Error('not yet'); } };
